/*
 * Holds the three static tables that describe the main menu, the pop-up menu and the tool bar, and
 * hands each out as a span. Menu entries form flat arrays: each item's level places it under the
 * nearest earlier submenu entry one level lower. Small constexpr helpers fill MenuItem's fields in
 * one fixed order: level, name, caption, shortcut, hint, handler, kind. Only command entries carry
 * a handler. Row entries give just a name, and inert entries have a caption and hint but no
 * handler. Tool-bar entries are listed directly as ToolItem values in left-to-right order.
 */
#include "app/menu_table.h"

#include <array>

namespace trelvo2::app {
namespace {

using F = TForm1;

// A submenu heading: no shortcut and no handler. Its hint defaults to empty, as for every
// top-level heading here.
constexpr MenuItem sub(int level, const char* name, const char* caption, const char* hint = "") {
  return {level, name, caption, "", hint, nullptr, ItemKind::Submenu};
}
// Only the level matters for a separator; it decides which submenu the line is drawn in. All
// strings are empty and the handler is null.
constexpr MenuItem sep(int level) {
  return {level, "", "", "", "", nullptr, ItemKind::Separator};
}
// The shortcut is the last parameter but goes into the fourth field, between caption and hint. It
// is key text such as "Ctrl+N" or "Shift+F3", and empty means no key.
constexpr MenuItem cmd(int level, const char* name, const char* caption, const char* hint,
                       TForm1::Handler handler, const char* shortcut = "") {
  return {level, name, caption, shortcut, hint, handler, ItemKind::Command};
}
// An item of a declared command; the row gives the rest.
constexpr MenuItem row(int level, const char* name) {
  // No caption, hint or handler is stored, so nothing here can differ from the declared row of the
  // same name.
  return {level, name, "", "", "", nullptr, ItemKind::Row};
}
// Shown with its caption and hint like a command, but with a null handler and no shortcut.
constexpr MenuItem inert(int level, const char* name, const char* caption, const char* hint) {
  return {level, name, caption, "", hint, nullptr, ItemKind::Inert};
}

// The order is the menu order. The level column gives the nesting. For example, Mjistosjis at
// level 3 belongs to Mcodehenkan1 (level 2), which sits in MExtendOpen (level 1) under Mfile1
// (level 0). Then Msave at level 1 returns to the File menu itself. A level never rises more than
// one above the entry before it, so every child has a parent submenu.
const auto kMainMenu = std::to_array<MenuItem>({
    sub(0, "Mfile1", "ファイル(&F)"),
    cmd(1, "Mnew", "新規作成(&N)", "新規作成します。", &F::MnewClick, "Ctrl+N"),
    cmd(1, "Mopen", "開く(&O)", "ファイルを読み込みます。", &F::MopenClick, "Ctrl+O"),
    sub(1, "MExtendOpen", "開く－拡張(&E)", "ファイルを拡張形式で読み込みます。"),
    cmd(2, "Mtojis1", "文字ｺｰﾄﾞ自動変換読み込み(&A)", "文字ｺｰﾄﾞを自動変換します。",
        &F::Mtojis1Click),
    sub(2, "Mcodehenkan1", "文字ｺｰﾄﾞ変換読み込み(&J)", "文字ｺｰﾄﾞを変換します。"),
    cmd(3, "Mjistosjis", "JIS->シフトJIS(&J)", "JIS->ｼﾌﾄJISに変換します。", &F::MjistosjisClick),
    cmd(3, "Meuctosjis", "EUC->シフトJIS(&E)", "EUC->ｼﾌﾄJISに変換します。", &F::MeuctosjisClick),
    cmd(3, "Mutf8tosjis", "UTF-8->シフトJIS(&U)", "UTF-8->ｼﾌﾄJISに変換します。",
        &F::Mutf8tosjisClick),
    cmd(3, "MUnicodeD1", "Unicode->シフトJIS", "Unicode形式からSJISに変換します。",
        &F::MUnicodeD1Click),
    cmd(3, "Mbase64D1", "Base64->シフトJIS", "Base64をSJISに変換します。", &F::Mbase64D1Click),
    cmd(3, "MBinHexD1", "BinHex->シフトJIS", "BinHexからSJISに変換します。", &F::MBinHexD1Click),
    cmd(3, "MmailheaderD1", "Mailﾍｯﾀﾞｰ形式->シフトJIS", "Mailﾍｯﾀﾞｰ形式をSJISに変換します。",
        &F::MmailheaderD1Click),
    sep(2),
    cmd(2, "Mcrauto1", "改行ｺｰﾄﾞ自動変換読み込み", "改行ｺｰﾄﾞ自動変換", &F::Mcrauto1Click),
    sub(2, "Mcrchange1", "改行ｺｰﾄﾞ変換読み込み", "改行ｺｰﾄﾞ変換"),
    cmd(3, "MCRtoCRLF1", "CR->CR+LF", "CR->CR+LF", &F::MCRtoCRLF1Click),
    cmd(3, "MLFtoCRLF1", "LF->CR+LF", "LF->CR+LF", &F::MLFtoCRLF1Click),
    cmd(1, "Msave", "上書き保存(&S)", "上書き保存します。", &F::MsaveClick, "Ctrl+S"),
    cmd(1, "MTsave1", "名前を付けて保存(&A)...", "テキストのみをファイルで保存します。",
        &F::MTsave1Click),
    sep(1),
    cmd(1, "Mprint", "印刷(&P)", "印刷します。", &F::MprintClick, "Ctrl+P"),
    cmd(1, "Mprintset", "印刷設定(&U)", "印刷の詳細を設定します。", &F::MprintsetClick),
    cmd(1, "Mprinter1", "プリンタの設定(&T)...",
        "プリンタの設定をします。用紙の大きさを指定できます。", &F::Mprinter1Click),
    sep(1),
    cmd(1, "Mexit1", "終了(&X)", "終了します。", &F::Mexit1Click),

    sub(0, "Mhenkan1", "変換(&C)"),
    sub(1, "Mdump1", "16進表示(&P)", "ﾀﾞﾝﾌﾟ表示をします。"),
    row(2, "Mdump1a"),
    row(2, "Mdump1b"),
    sep(1),
    row(1, "Mhanktozen1"),
    row(1, "Mzentohank1"),
    row(1, "Mhkanatozkana1"),
    row(1, "M2byteto1bytenull1"),
    sub(1, "Mtabto1", "&TAB文字->", "TAB文字->"),
    row(2, "Mtabtospace1"),
    row(2, "Mtabtocomma1"),
    row(2, "Mtabtounderscore1"),
    sep(1),
    sub(1, "Mcsv", "行->CS&Vデータ変換"),
    row(2, "MlineCSVa"),
    row(2, "MlineCSVb"),
    row(2, "MlineCSVc"),
    row(2, "MlineCSVd"),
    row(2, "MlineCSVf"),
    row(2, "MlineCSVe"),
    row(2, "MlineCSVh"),
    row(2, "MlineCSVg"),

    sub(0, "Medit1", "編集(&E)"),
    cmd(1, "Mundo", "元に戻す(&U)", "ﾃｷｽﾄ処理を戻します。", &F::MundoClick),
    cmd(1, "Mredo", "やり直し(&R)", "元に戻した処理をやり直します。", &F::MredoClick, "Ctrl+Y"),
    sep(1),
    cmd(1, "Mcut", "切り取り(&X)", "選択した範囲を切り取ります。", &F::McutClick),
    cmd(1, "Mcopy1", "コピー(&C)", "選択した範囲をコピーします。", &F::Mcopy1Click),
    cmd(1, "Mpast", "貼り付け(&V)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付けます。", &F::MpastClick),
    cmd(1, "Mselectall", "すべてを選択(&L)", "ﾃｷｽﾄのすべてを選択します。", &F::MselectallClick),
    sep(1),
    row(1, "Mlinecopy"),
    row(1, "Mlinepast"),
    row(1, "Mupperlinecopy"),
    sep(1),
    sub(1, "MLineSort1", "行の並び替え(&S)", "行の並び替え"),
    row(2, "MLineSortU1"),
    row(2, "MLineSortD1"),
    sub(1, "Mlinenoadd0", "行番号を追加(&N)", "行番号を追加"),
    row(2, "MlinenoaddLeft1"),
    row(2, "MlinenoaddLeftc1"),
    row(2, "MlinenoaddRight1"),
    row(2, "MlinenoaddRightc1"),
    row(1, "Mrenban"),
    row(1, "Mreverse1"),
    sub(1, "MinsertCR", "指定位置で挿入(&G)", "指定位置に挿入"),
    row(2, "MinsertCRLF"),
    row(2, "MinsertChr"),
    row(2, "MinsertChara"),
    sub(1, "K2", "改行を挿入(&T)"),
    row(2, "N17"),
    row(2, "N16"),
    row(2, "G2"),
    row(2, "Y1"),
    sep(1),
    cmd(1, "Mreload", "ファイルを読み直す(&R)", "ファイルを読み直します。", &F::MreloadClick),

    sub(0, "Mdelete", "削除(&D)"),
    row(1, "Mtextdelete"),
    row(1, "Mstringreplace"),
    row(1, "Mrenzoku1"),
    sub(1, "Mtrimc1", "空白を削除(&H)", "空白を削除"),
    row(2, "MtrimL1"),
    row(2, "MtrimR1"),
    row(2, "Mall1bytetrim1"),
    row(2, "Mall2bytetrim1"),
    sub(1, "Mtabdelete1", "TAB文字を削除(&T)", "TAB文字を削除"),
    row(2, "Malltabdelete1"),
    row(2, "Mtoptabdelete1"),
    row(1, "Mcrdel"),
    sep(1),
    row(1, "Mtrim1"),
    row(1, "Msameline1"),
    row(1, "Monelinedelete"),
    row(1, "Mopacdelete"),
    sep(1),
    row(1, "Mdeleteline1"),
    row(1, "Mrenzokudeleteline1"),
    row(1, "Mcolumndelete"),
    row(1, "Mcolumndelete2"),
    row(1, "Mcolumncopy2"),
    row(1, "Mpickupline1"),

    sub(0, "Mkensaku", "検索(&S)"),
    cmd(1, "Mserch", "検索(&F)..", "検索します。", &F::MserchClick, "Ctrl+F"),
    cmd(1, "MserchNext", "下へ検索(&N)", "下へ検索します。", &F::MserchNextClick, "F3"),
    cmd(1, "Mserchnextup1", "上へ検索(&U)", "上へ検索します。", &F::Mserchnextup1Click, "Shift+F3"),
    sep(1),
    row(1, "Mcolumncopy"),
    row(1, "Mpickupline2"),
    sep(1),
    cmd(1, "Mreplace1", "置換(&R)", "テキストを置換します。", &F::Mreplace1Click, "Ctrl+R"),
    row(1, "Mreplaceall"),

    sub(0, "Mmove", "表示(&M)"),
    cmd(1, "Mlinetop", "↑先頭行へ(&T)", "", &F::MlinetopClick),
    cmd(1, "Mlinecenter", "→中程の行へ(&C)", "", &F::MlinecenterClick),
    cmd(1, "Mlinebottom", "↓最終行へ(&B)", "", &F::MlinebottomClick),
    cmd(1, "Mjump", "←指定行へ移動(&J)", "指定行へｼﾞｬﾝﾌﾟします。", &F::MjumpClick),
    sep(1),
    cmd(1, "Mmark1", "マーク(&1)", "", &F::Mmark1Click),
    cmd(1, "Mmark2", "マーク(&2)", "", &F::Mmark2Click),
    cmd(1, "Mmark3", "マーク(&3)", "", &F::Mmark3Click),
    cmd(1, "Mmark4", "マーク(&4)", "", &F::Mmark4Click),
    cmd(1, "Mmark5", "マーク(&5)", "", &F::Mmark5Click),
    sub(1, "Mmarkset", "行番号をマークに記憶(&M)"),
    cmd(2, "Mmarkset1", "マーク(&1)に記憶", "", &F::Mmarkset1Click),
    cmd(2, "Mmarkset2", "マーク(&2)に記憶", "", &F::Mmarkset2Click),
    cmd(2, "Mmarkset3", "マーク(&3)に記憶", "", &F::Mmarkset3Click),
    cmd(2, "Mmarkset4", "マーク(&4)に記憶", "", &F::Mmarkset4Click),
    cmd(2, "Mmarkset5", "マーク(&5)に記憶", "", &F::Mmarkset5Click),
    sep(1),
    row(1, "Mcharcount"),

    sub(0, "Moption1", "設定(&O)"),
    cmd(1, "Mwordwrap", "右で折り返す(&R)", "ﾃｷｽﾄを右で折り返します。", &F::MwordwrapClick),
    cmd(1, "Mfonttext", "フォント(&T)...", "ﾃｷｽﾄのﾌｫﾝﾄ設定です。", &F::MfonttextClick),
    cmd(1, "Mtoolbar", "ツールバー表示(&B)", "ﾂｰﾙﾊﾞｰを表示します。", &F::MtoolbarClick),
    cmd(1, "Mfileinfo1", "ファイルのプロパティを表示(&F)", "ﾌｧｲﾙのﾌﾟﾛﾊﾟﾃｨを表示します。",
        &F::Mfileinfo1Click),
    cmd(1, "Mtabset1", "TAB位置設定(&A)", "TAB位置設定をします。", &F::Mtabset1Click),

    sub(0, "Mhelp1", "ヘルプ(&H)"),
    cmd(1, "Mcontents1", "目次(&C)", "ヘルプの目次を表示します。", &F::Mcontents1Click),
    cmd(1, "Mkeyword1", "キーワードで検索(&S)...", "ヘルプをキーワードで検索します。",
        &F::Mkeyword1Click),
    cmd(1, "Muse1", "ヘルプの使い方(&U)", "ヘルプそのものの使い方です。", &F::Muse1Click),
    sep(1),
    cmd(1, "Mombrel1", "Ombrelホームページ(&H)", "Ombrelﾎｰﾑﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟします。",
        &F::Mombrel1Click),
    sep(1),
    cmd(1, "Mversion1", "バージョン情報(&A)...", "バージョン情報を表示します。",
        &F::Mversion1Click),
});

// Starts at level 0 because its items sit directly in the pop-up. Cut1, Copy1, Paste1 and L2 reuse
// the Edit menu's handlers under their own names, so one handler serves both menus. H1, TABT1 and
// htmlL1 open level-1 groups, which end where the next level-0 entry begins.
const auto kPopupMenu = std::to_array<MenuItem>({
    cmd(0, "Cut1", "切り取り(&X)", "選択した範囲を切り取ります。", &F::McutClick),
    cmd(0, "Copy1", "コピー(&C)", "選択した範囲をコピーします。", &F::Mcopy1Click),
    cmd(0, "Paste1", "貼り付け(&V)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付けます。", &F::MpastClick),
    cmd(0, "L2", "すべてを選択", "ﾃｷｽﾄのすべてを選択します。", &F::MselectallClick),
    sep(0),
    row(0, "D1"),
    row(0, "I1"),
    row(0, "R1"),
    sub(0, "H1", "空白を削除(&H)", "空白を削除"),
    row(1, "N22"),
    row(1, "N20"),
    row(1, "N110"),
    row(1, "N21"),
    sub(0, "TABT1", "TAB文字を削除(&T)", "TAB文字を削除"),
    row(1, "TAB2"),
    row(1, "TAB1"),
    row(0, "N19"),
    sep(0),
    row(0, "N28"),
    row(0, "O1"),
    row(0, "L1"),
    sub(0, "htmlL1", "htmlタグを削除(&L)", "htmlをテキストにします。"),
    row(1, "N2"),
    row(1, "htmlTAB2"),
    row(1, "htmlTAB3"),
    row(1, "html2"),
    inert(0, "TeXX1", "TeXコマンドを削除", "TeX->ﾃｷｽﾄ"),
    row(0, "N31"),
    sep(0),
    row(0, "G1"),
    inert(0, "S1", "検索行削除　正規表現(&S)", "検索行削除をします。"),
    row(0, "U1"),
    row(0, "K1"),
    row(0, "N26"),
    row(0, "N25"),
    inert(0, "N24", "検索行抽出　正規表現", "検索行抽出－正規表現です。"),
});

// The one separator value, repeated wherever the bar needs a gap. It is the only tool entry with a
// null name.
constexpr ToolItem kSeparator{nullptr, "", "", nullptr};

// The array order is the bar's left-to-right order; the button numbers in the names do not follow
// it. Entries with a handler are commands. ToolButton8 to ToolButton15 are rows named only.
// ToolButton18 is inert, with caption and hint but no handler. ToolButton1 calls the same
// word-wrap handler as the Mwordwrap menu item.
const auto kToolBar = std::to_array<ToolItem>({
    {"ToolButton2", "開く", "ファィルを読み込みます。", &F::MopenClick},
    {"ToolButton3", "上書保存", "上書き保存します。", &F::MsaveClick},
    {"ToolButton20", "名前を付けて保存", "名前を付けて保存します。", &F::MTsave1Click},
    kSeparator,
    {"ToolButton5", "切り取り", "選択した範囲を切り取ります。", &F::McutClick},
    {"ToolButton6", "コピー", "選択した範囲をコピーします。", &F::Mcopy1Click},
    {"ToolButton7", "貼り付け", "クリップボードから貼り付けます。", &F::MpastClick},
    kSeparator,
    {"ToolButton4", "検索", "検索します。", &F::MserchClick},
    {"ToolButton11", "置換", "置換します。", &F::Mreplace1Click},
    kSeparator,
    {"ToolButton8", "", "", nullptr, ItemKind::Row},
    {"ToolButton9", "", "", nullptr, ItemKind::Row},
    {"ToolButton10", "", "", nullptr, ItemKind::Row},
    {"ToolButton12", "", "", nullptr, ItemKind::Row},
    {"ToolButton13", "", "", nullptr, ItemKind::Row},
    {"ToolButton14", "", "", nullptr, ItemKind::Row},
    {"ToolButton15", "", "", nullptr, ItemKind::Row},
    {"ToolButton18", "検索行削除－正規表現", "検索語句を正規表現で探して行削除します。", nullptr,
     ItemKind::Inert},
    kSeparator,
    {"ToolButton1", "行の折り返し", "行を折り返します。", &F::MwordwrapClick},
    {"ToolButton23", "終了", "終了します。", &F::Mexit1Click},
});

}  // namespace

// The spans view namespace-scope arrays, so they stay valid for the whole run and need no copying.
std::span<const MenuItem> mainMenuItems() {
  return kMainMenu;
}

// Same lifetime as the main menu's span: a view of the static pop-up table.
std::span<const MenuItem> popupMenuItems() {
  return kPopupMenu;
}

// A view of the static tool-bar table, separators included; the caller tells them apart.
std::span<const ToolItem> toolBarItems() {
  return kToolBar;
}

}  // namespace trelvo2::app
