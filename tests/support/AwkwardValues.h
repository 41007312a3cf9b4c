// Values that have tripped INI code before, for every test of what the settings keep: blanks at
// the ends, quotes, the syntax characters, Japanese, pairs and lone halves of surrogates, and a
// long one. Each is stored as it is and must come back unchanged.
#pragma once

#include <string>
#include <vector>

namespace quorvel::test {

inline std::vector<std::u16string> AwkwardValues() {
  return {
      u"",
      u"plain",
      u"  leading blanks",
      u"trailing blanks \t",
      u"  padded  ",
      u"\"quoted\"",
      u"'single'",
      u"\"",
      u"\"half",
      u"a=b;c[d]",
      u"[file]",
      u"\\/,",
      u"よく使うもの \U0001F600",
      u"C:\\\U0001F600\\x.exe",
      u"lone \xD800 surrogate \xDFFF",
      std::u16string(40000, u'x'),
  };
}

// What a hint may hold that a value in the file cannot, with what the file keeps of it: a line
// break would end the line and becomes one space, a NUL is left out.
struct StoredAs {
  std::u16string written, stored;
};
inline std::vector<StoredAs> LineBreaksAndNuls() {
  return {{u"\r\n", u" "}, {u"\r", u" "}, {u"\n", u" "}, {std::u16string(1, u'\0'), u""}};
}

}  // namespace quorvel::test
