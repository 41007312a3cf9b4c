// Whatever arrangement the user builds, a close and a start give it back, and a second close
// writes the same bytes. Random arrangements from a fixed seed; QUORVEL_PROPERTY_RUNS asks for
// more of them (the torture script does).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "tests/support/AwkwardValues.h"
#include "tests/support/Fakes.h"

namespace quorvel {
namespace {

using test::FakeAnsi;
using test::FakeDialogs;
using test::FakeFiles;
using test::FakeIconPort;

const std::u16string kIni = u"C:\\Apps\\Quorvel.ini";

int Runs() {
  const char* asked = std::getenv("QUORVEL_PROPERTY_RUNS");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : 300;
}

// A value the user could give, and what the file keeps of it.
struct Text {
  std::u16string given, kept;
};

// Short awkward values strung together, with line breaks and NULs between them in hints only (a
// pasted hint can hold them, a file name cannot). What the file keeps of each piece is known on
// its own, as long as no LF follows a CR: the two would be one line break.
class RandomTexts {
 public:
  explicit RandomTexts(std::uint32_t seed) : rng_(seed) {
    for (std::u16string& v : test::AwkwardValues()) {
      if (v.size() <= 40)
        pieces_.push_back(std::move(v));
    }
  }

  std::mt19937& Rng() { return rng_; }

  Text Next(bool hint) {
    std::uniform_int_distribution<int> length(0, 12), piece(0, int(pieces_.size()) - 1), odds(0, 9),
        brk(0, int(breaks_.size()) - 1);
    Text t;
    for (int i = length(rng_); i > 0; --i) {
      if (hint && odds(rng_) == 0) {
        const test::StoredAs& b = breaks_[brk(rng_)];
        if (!t.given.empty() && t.given.back() == u'\r' && b.written.front() == u'\n')
          continue;
        t.given += b.written;
        t.kept += b.stored;
      } else {
        const std::u16string& p = pieces_[piece(rng_)];
        t.given += p;
        t.kept += p;
      }
    }
    return t;
  }

 private:
  std::mt19937 rng_;
  std::vector<std::u16string> pieces_;
  const std::vector<test::StoredAs> breaks_ = test::LineBreaksAndNuls();
};

TEST(SettingsProperty, AnyArrangementComesBackAndSavesIdentically) {
  RandomTexts texts(20261211);
  std::mt19937& rng = texts.Rng();
  const Rect areas[] = {{0, 0, 1920, 1040}};
  std::uniform_int_distribution<int> count(0, 10), x(0, 1500), y(0, 900);
  const int runs = Runs();
  for (int run = 0; run < runs; ++run) {
    SCOPED_TRACE(run);
    FakeIconPort icons;
    FakeDialogs dialogs;
    FakeFiles files;
    FakeAnsi ansi;
    SlotGrid grid(icons, dialogs);
    std::u16string kept[kTabCount];
    for (int t = 0; t < kTabCount; ++t) {
      for (int n = count(rng); n > 0; --n) {
        grid.AddFileToTab(t, u"C:\\" + texts.Next(false).given);
      }
      const Text hint = texts.Next(true);
      grid.TabItems[t].Hint = hint.given;
      kept[t] = hint.kept;
    }
    const FormBounds form{x(rng), y(rng), 321, 61};
    ASSERT_FALSE(SaveSettings(kIni, files, ansi, grid, form).has_value());
    const Bytes first = files.files.at(kIni);

    SlotGrid back(icons, dialogs);
    FormBounds backForm{0, 0, 321, 61};
    EXPECT_TRUE(LoadSettings(kIni, files, ansi, back, backForm, areas));
    EXPECT_EQ(backForm.Left, form.Left);
    EXPECT_EQ(backForm.Top, form.Top);
    for (int t = 0; t < kTabCount; ++t) {
      ASSERT_EQ(back.LastSlot[t], grid.LastSlot[t]) << "tab " << t;
      for (int s = 0; s <= grid.LastSlot[t]; ++s)
        ASSERT_EQ(back.SlotImages[t][s].SlotPath, grid.SlotImages[t][s].SlotPath);
      ASSERT_EQ(back.TabItems[t].Hint, kept[t]);
    }
    ASSERT_FALSE(SaveSettings(kIni, files, ansi, back, backForm).has_value());
    ASSERT_EQ(files.files.at(kIni), first) << "a second close changed the file";
    EXPECT_TRUE(dialogs.notified.empty());
  }
}

}  // namespace
}  // namespace quorvel
