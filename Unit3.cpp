#include "Unit3.h"

#include <windowsx.h>

#include "about/AboutLayout.h"
#include "about/AboutPainter.h"
#include "about/AboutTexts.h"
#include "about/PictureLayout.h"
#include "about/WindowFit.h"
#include "resources/ResourceIds.h"
#include "win/PaintGuards.h"
#include "win/UiFont.h"
#include "win/Utf16.h"

namespace quorvel {

namespace {

constexpr wchar_t kClassName[] = L"TForm3";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr int kVersionFontSize = 20, kRightsFontSize = 14, kGuideFontSize = 16;

RECT WorkAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  return info.rcWork;
}

}  // namespace

TForm3::TForm3(HINSTANCE instance, PictureSource pictures)
    : pictures_(std::move(pictures)), emblemScale_(kEmblemScale), label2_(kRightsNotice) {
  Register(instance, kClassName, 0);
  Create(kExStyle, kClassName, L"About Quorvel", kStyle, 0, 0, kAboutWidth, kAboutHeight, instance);
  if (Handle())
    ApplyDpi(static_cast<int>(GetDpiForWindow(Handle())));
}

// The window goes first, while the text box and the pictures it paints from are still there.
TForm3::~TForm3() {
  Destroy();
}

void TForm3::CreateControls() {
  const int dpi = static_cast<int>(GetDpiForWindow(Handle()));
  memo1_ = std::make_unique<win::ReadOnlyMemo>(
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Handle(), GWLP_HINSTANCE)), Handle(),
      ScaleToDpi(kGuideMemo, dpi), kGuideFontSize, GuideLines());
  accessible_.SetWindows(Handle(), memo1_->Handle());
}

void TForm3::FormCreate() {
  lblExeVasion_ = kVersionText;
  memo1_->InsertLine(0, std::u16string(kVersionText));
  memo1_->InsertLine(1, u"");
  FollowLook();
}

void TForm3::SetContrastSource(win::ContrastSource source) {
  contrast_ = std::move(source);
  FollowLook();
}

void TForm3::FollowLook() {
  const Look look = win::SystemLook(contrast_ && contrast_());
  if (look == look_)
    return;
  look_ = look;
  if (memo1_)
    memo1_->SetLook(look_);
  Repaint();
}

// Sized from the frame the window has, which is the frame of its DPI once that has changed;
// measured without scroll bars.
void TForm3::FitClientArea() {
  scroll_.Reset(Handle());
  RECT window{}, client{};
  GetWindowRect(Handle(), &window);
  GetClientRect(Handle(), &client);
  const int frameWidth = (window.right - window.left) - client.right;
  const int frameHeight = (window.bottom - window.top) - client.bottom;
  SetWindowPos(Handle(), nullptr, 0, 0, ScaleToDpi(kAboutWidth, dpi_) + frameWidth,
               ScaleToDpi(kAboutHeight, dpi_) + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Fonts, pictures and the text box follow the window's DPI, so everything stays sharp.
void TForm3::ApplyDpi(int dpi) {
  dpi_ = ClampDpi(dpi);
  versionFont_ = win::CreateUiFont(dpi_, kVersionFontSize);
  // The system substitutes a like face where Arial is missing.
  rightsFont_.reset(CreateFontW(-ScaleToDpi(kRightsFontSize, dpi_), 0, 0, 0, FW_NORMAL, FALSE,
                                FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH, L"Arial"));
  FitClientArea();
  canvas_.reset();  // made at the new size when next painted
  if (memo1_)
    memo1_->SetDpi(dpi_, MemoBounds());
  Repaint();
}

Rect TForm3::MemoBounds() const {
  const Rect r = ScaleToDpi(kGuideMemo, dpi_);
  const POINT offset = scroll_.Offset();
  return {r.Left - offset.x, r.Top - offset.y, r.Right - offset.x, r.Bottom - offset.y};
}

// The content moved under the window: the text box moves with the drawn parts.
void TForm3::Scrolled() {
  if (memo1_) {
    const Rect r = MemoBounds();
    SetWindowPos(memo1_->Handle(), nullptr, r.Left, r.Top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TForm3::PlaceOn(const RECT& work, bool centre) {
  FitClientArea();
  RECT w{};
  GetWindowRect(Handle(), &w);
  const WindowFit fit =
      FitWithin({w.left, w.top, w.right, w.bottom}, {work.left, work.top, work.right, work.bottom},
                // The bar is as wide as the system draws it for this window.
                GetSystemMetricsForDpi(SM_CXVSCROLL, GetDpiForWindow(Handle())), centre);
  const Rect& r = fit.window;
  SetWindowPos(Handle(), nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (fit.scrollsX || fit.scrollsY) {
    scroll_.SetContent(Handle(), ScaleToDpi(kAboutWidth, dpi_), ScaleToDpi(kAboutHeight, dpi_),
                       ScaleToDpi(kGuideFontSize, dpi_));
  }
  Scrolled();
}

void TForm3::Repaint() {
  painted_ = false;
  if (IsWindowVisible(Handle()))
    PaintCanvas();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TForm3::PaintCanvas() {
  if (!picturesTaken_) {
    const auto take = [this](int id) { return pictures_ ? pictures_(id) : nullptr; };
    emblem_ = take(IDR_EMBLEM);
    screenshot_ = take(IDR_SCREENSHOT);
    if (memo1_)
      memo1_->SetGrip(take(IDR_SIZEGRIP));
    picturesTaken_ = true;
  }
  if (!canvas_) {
    canvas_ = std::make_unique<win::LayeredCanvas>(ScaleToDpi(kAboutWidth, dpi_),
                                                   ScaleToDpi(kAboutHeight, dpi_));
  }
  if (!canvas_->Pixels())
    return;
  win::AboutScene scene;
  scene.dpi = dpi_;
  scene.emblem = emblem_.get();
  scene.emblemScale = emblemScale_;
  scene.screenshot = screenshot_.get();
  scene.version = win::ToWide(lblExeVasion_);
  scene.rights = win::ToWide(label2_);
  scene.versionFont = versionFont_.get();
  scene.rightsFont = rightsFont_.get();
  scene.look = look_;
  win::PaintAbout(*canvas_, scene);
  painted_ = true;
}

void TForm3::Show(HWND beside) {
  if (!shownBefore_) {
    const RECT work = WorkAreaOf(beside ? beside : Handle());
    const int dpi = dpi_;
    PlaceOn(work, true);
    if (dpi_ != dpi)  // that display's own scale made the window another size
      PlaceOn(work, true);
    shownBefore_ = true;
  }
  ShowWindow(Handle(), SW_SHOW);
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(Handle());
}

// The part of the content that shows, from where the window is scrolled to.
void TForm3::BlitCanvas(HDC dc) const {
  const POINT offset = scroll_.Offset();
  BitBlt(dc, 0, 0, canvas_->Width() - offset.x, canvas_->Height() - offset.y, canvas_->Dc(),
         offset.x, offset.y, SRCCOPY);
}

// The system's WM_PRINT leaves the children out under Wine; the text box is printed here, at
// its place, the same way everywhere.
void TForm3::Print(HDC dc, LPARAM flags) {
  if (!(flags & PRF_CHILDREN) || !memo1_ || !memo1_->Handle())
    return;
  RECT memo{};
  GetWindowRect(memo1_->Handle(), &memo);
  MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&memo), 2);
  POINT at{memo.left, memo.top};
  if (flags & PRF_NONCLIENT) {  // the client area then lies inside the frame
    RECT window{};
    GetWindowRect(Handle(), &window);
    POINT client{0, 0};
    ClientToScreen(Handle(), &client);
    at.x += client.x - window.left;
    at.y += client.y - window.top;
  }
  const win::ViewportShift shift(dc, at);
  SendMessageW(memo1_->Handle(), WM_PRINT, reinterpret_cast<WPARAM>(dc),
               (flags | PRF_CLIENT) & ~PRF_NONCLIENT);
}

LRESULT TForm3::Wheel(UINT msg, WPARAM wp, LPARAM lp) {
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ScreenToClient(Handle(), &p);
  const POINT offset = scroll_.Offset();  // to the content's own place
  p.x += offset.x;
  p.y += offset.y;
  if (msg == WM_MOUSEWHEEL && Contains(ScaleToDpi(kEmblemView, dpi_), p.x, p.y)) {
    emblemScale_ = ZoomedScale(emblemScale_, GET_WHEEL_DELTA_WPARAM(wp));
    Repaint();
    return 0;
  }
  if (memo1_ && Contains(ScaleToDpi(kGuideMemo, dpi_), p.x, p.y))
    return SendMessageW(memo1_->Handle(), msg, wp, lp);
  const bool vertical = msg == WM_MOUSEWHEEL;
  const int lines = (vertical ? -3 : 3) * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
  if (scroll_.ScrollLines(Handle(), vertical, lines))
    Scrolled();
  return 0;
}

LRESULT TForm3::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (win::MayChangeLook(msg))
    FollowLook();  // and on to the default handling
  switch (msg) {
    case WM_CREATE:
      CreateControls();
      FormCreate();
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) != SC_CLOSE)
        break;
      ShowWindow(Handle(), SW_HIDE);  // the user closes the window, not the program
      return 0;
    case WM_CLOSE:
      // Not from the window's own close (that is SC_CLOSE): taskkill or a shutdown helper, which
      // close every window of the program; it is asked to end as its exit command asks.
      ShowWindow(Handle(), SW_HIDE);
      if (closeRequest_)
        closeRequest_();
      return 0;
    case WM_KEYDOWN:
      if (wp != VK_ESCAPE)
        break;
      ShowWindow(Handle(), SW_HIDE);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (scroll_.OnScroll(Handle(), msg == WM_VSCROLL, wp))
        Scrolled();
      return 0;
    case WM_SIZE:
      if (scroll_.Refit(Handle()))
        Scrolled();
      return 0;
    case WM_GETOBJECT:
      if (const auto answer = host_.Answer(wp, lp))
        return *answer;
      break;
    case WM_DESTROY:
      host_.Disconnect();
      break;
    case WM_SETFOCUS:
      if (memo1_)
        SetFocus(memo1_->Handle());
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      const win::PaintGuard paint(Handle());
      if (!painted_)
        PaintCanvas();
      if (canvas_)
        BlitCanvas(paint.Dc());
      return 0;
    }
    case WM_PRINTCLIENT:
      if (!painted_)
        PaintCanvas();
      if (canvas_)
        BlitCanvas(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_PRINT: {
      const LRESULT result = Default(msg, wp, lp & ~PRF_CHILDREN);
      Print(reinterpret_cast<HDC>(wp), lp);
      return result;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      return Wheel(msg, wp, lp);
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lp);
      ApplyDpi(HIWORD(wp));
      SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      PlaceOn(WorkAreaOf(Handle()), false);  // its new size kept within reach
      return 0;
    }
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace quorvel
