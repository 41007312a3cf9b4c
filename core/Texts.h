// Every text the user reads, apart from the About window's guide (about/AboutTexts): Japanese,
// UTF-16, in one place. Messages join their lines with "\r\n" and end without a line break.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace quorvel::texts {

// The strip: its tabs, and the hints tabs have before the settings name them.
inline constexpr char16_t kTabText[] = u"アプリ ";  // followed by 1 … 5
inline constexpr char16_t kTabHint[] = u"ヒント ";  // followed by a number

// The popup menu, top to bottom. The first two name the current tab at every opening.
inline constexpr char16_t kOpenCaption[] = u"ファイルを開いてタブに追加";
inline constexpr char16_t kOpenCaptionBefore[] = u"ファイルを開いてタブ「";
inline constexpr char16_t kOpenCaptionAfter[] = u"」に追加";
inline constexpr char16_t kHintCaption[] = u"タブにヒントを設定";
inline constexpr char16_t kHintCaptionBefore[] = u"タブ「";
inline constexpr char16_t kHintCaptionAfter[] = u"」にヒントを設定";
inline constexpr char16_t kMiniCaption[] = u"隠す(表示はタスクトレイアイコンをクリック)";
inline constexpr char16_t kAboutCaption[] = u"About";
inline constexpr char16_t kDashCaption[] = u"--------------------";
inline constexpr char16_t kExitCaption[] = u"Quorvelの終了";
// The hint question's window caption and its buttons.
inline constexpr char16_t kQueryCaption[] = u"Quorvel";
inline constexpr char16_t kOk[] = u"OK";
inline constexpr char16_t kCancel[] = u"キャンセル";
// The open-file dialog's second filter: its description and pattern.
inline constexpr char16_t kShortcutFilter[] = u"ショートカット";
inline constexpr char16_t kShortcutPattern[] = u"*.lnk";

// Registration, launching, removal: each follows the program's path and a line break.
inline constexpr char16_t kNoIcon[] = u"のファイルからアイコンが取り出せませんでした。";
inline constexpr char16_t kRemovedFromTab[] = u"よって、このファイルアイコンを登録から外します。";
inline constexpr char16_t kKeptWhileAway[] =
    u"このファイルのドライブまたは共有フォルダーが見つからないため、登録はそのまま残します。";
// A drop of several files: each group of paths is followed by what befell them.
inline constexpr char16_t kNoIconGroup[] =
    u"以上のファイルからはアイコンが取り出せなかったため、登録しませんでした。";
inline constexpr char16_t kNoRoomGroupBefore[] = u"以上のファイルは、タブ「";
inline constexpr char16_t kNoRoomGroupAfter[] = u"」に空きがないため登録しませんでした。";
// A full tab offered one more: follows the tab's text in 「」.
inline constexpr char16_t kTabFullBefore[] = u"タブ「";
inline constexpr char16_t kTabFullAfter[] = u"」はいっぱいです。";
inline constexpr char16_t kTabLimit[] =
    u"1 つのタブに登録できるのは 10 個までです。アイコンを取り外してから追加してください。";
inline constexpr char16_t kAskRemove[] = u"このアプリを取り外しますが，いいですか？";
inline constexpr char16_t kBadFolderPath[] = u"このパスは正しくないため、フォルダーを開けません。";

// What the shell's error codes mean; any other code has kOtherShellError.
inline constexpr std::pair<std::uint16_t, std::u16string_view> kShellErrors[] = {
    {0,
     u"システムメモリが足りない，実行可能ファイルが壊れていた，または再配置が無効，のいずれかです"
     u"。"},
    {2, u"ファイルが見つかりませんでした。"},
    {3, u"パスが見つかりませんでした。"},
    {5,
     u"タスクへのダイナミックリンクを実行しようとしました。または，共有違反やネットワーク保護エラー"
     u"が発生しました。"},
    {6, u"各タスクに対してライブラリが別々のデータセグメントを要求しました。"},
    {8, u"メモリ不足のためアプリケーションを起動できませんでした。"},
    {10, u"Windows のバージョンが正しくありません。"},
    {11,
     u"実行可能ファイルが無効でした。Windows のアプリケーションでないか，.EXE "
     u"イメージにエラーがあったかのいずれかです。"},
    {12, u"このアプリケーションは，異なるオペレーティングシステム用に設計されています。"},
    {13,
     u"MS-DOS 4.0 用に設計されているアプリケーションです。PC-9800 "
     u"シリーズではこの値は返しません。"},
    {14, u"実行可能ファイルのタイプが不明です。"},
    {15,
     u"リアルモードのアプリケーション (以前のバージョンの Windows 用に開発されたもの) "
     u"をロードしようとしました。"},
    {16,
     u"読み取り専用としてマークされていない複数のデータセグメントを含む実行可能ファイルから，2 "
     u"番目のインスタンスをロードしようとしました。"},
    {19,
     u"圧縮された実行可能ファイルをロードしようとしました。ロードする前にファイルを展開しなければな"
     u"りません。"},
    {20,
     u"ダイナミックリンクライブラリ (DLL) "
     u"ファイルが無効です。このアプリケーションを実行するために必要な DLL の 1 つが壊れています。"},
    {21, u"このアプリケーションには，32 ビット版の Windows が必要です。"},
    {31,
     u"指定されたファイルタイプに対する関連付けがないか，または，あるファイルタイプに対して指定され"
     u"た動作を実行できません。"},
};
inline constexpr char16_t kOtherShellError[] = u"何らかのエラーです。";

// The settings file: each follows its full path.
inline constexpr char16_t kCannotRead[] = u" を読み込めません。";
inline constexpr char16_t kKeptUnwritten[] =
    u"登録を守るため、このファイルには書き込みません。読み込めるようにしてから起動し直してください"
    u"。";
inline constexpr char16_t kTooLarge[] =
    u"設定ファイルにしては大きすぎます (16 MiB を超えています)。";
inline constexpr char16_t kCannotWrite[] = u" に書き込めません";
inline constexpr char16_t kUnreadClose[] =
    u"このファイルを読み込めなかったため、変更はこのファイルを置き換えなければ保存できません。";
inline constexpr char16_t kEndWithoutSaving[] = u"保存せずに終了しますか？";

// The notification-area icon's tip, and what it adds when the show key is held by another
// program: the key's name comes between the two.
inline constexpr char16_t kTrayTip[] = u"Quorvel";
inline constexpr char16_t kKeyTakenBefore[] = u"Quorvel（";
inline constexpr char16_t kKeyTakenAfter[] = u" は他のアプリが使用中のため使えません）";

// Failures of the program itself.
inline constexpr char16_t kCannotStart[] = u"Quorvel を起動できません。";
// A second start whose running copy cannot bring its strip up (a question is open there).
inline constexpr char16_t kAlreadyRunning[] = u"Quorvel はすでに起動しています。";
inline constexpr char16_t kCannotOpenAbout[] = u"About を開けません。";
inline constexpr char16_t kNoMemory[] = u"メモリが足りません。";
inline constexpr char16_t kInternalError[] = u"内部エラーです。";
inline constexpr char16_t kInternalErrorWith[] = u"内部エラーです: ";  // followed by what failed

// What a screen reader says of parts that show no text.
inline constexpr char16_t kStartAction[] = u"起動";
inline constexpr char16_t kShowTabAction[] = u"切り替え";
inline constexpr char16_t kEmblemName[] = u"Quorvel のエンブレム";
inline constexpr char16_t kScreenshotName[] =
    u"画面の説明: タブのドラッグで移動、右クリックでメニュー、アイコンのクリックで起動、"
    u"右クリックで登録の取り外し、中クリックでフォルダーを開く";
inline constexpr char16_t kGuideName[] = u"使い方";
inline constexpr char16_t kVerticalBarName[] = u"垂直スクロール バー";
inline constexpr char16_t kHorizontalBarName[] = u"水平スクロール バー";

// The guide's context menu in the About window.
inline constexpr char16_t kCopyCommand[] = u"コピー(&C)\tCtrl+C";
inline constexpr char16_t kSelectAllCommand[] = u"すべて選択(&A)\tCtrl+A";

}  // namespace quorvel::texts
