/*
 * Holds the main menu, the editor's pop-up menu and the tool bar as constant flat tables in
 * display order. In the menus, an item's level gives its depth, and each Submenu owns the deeper
 * items that follow it up to the next item of its own level or shallower. Small constexpr builders
 * fill an OutlineItem's fields for each kind, so each table entry reads as one call. The public
 * functions hand out views over these tables. menuPath rebuilds the submenu captions above a Row
 * item, searching the main menu before the pop-up menu, and menuCaption joins that path with a
 * command's first menu caption.
 */
#include "commands/frame/menu_outline.h"

#include <array>
#include <vector>

namespace trelvo2::commands {
namespace {

// A submenu carries no shortcut or handler, only its caption and an optional hint.
constexpr OutlineItem sub(int level, std::string_view name, std::string_view caption,
                          std::string_view hint = "") {
  // The aggregate order is level, name, caption, shortcut, hint, handler, kind, so the empty
  // strings fill shortcut and handler.
  return {level, name, caption, "", hint, "", ItemKind::Submenu};
}
// A separator has no name, so pathIn can never match it and menuPath never finds it.
constexpr OutlineItem sep(int level) {
  return {level, "", "", "", "", "", ItemKind::Separator};
}
// The parameters run hint, handler, shortcut, but the fields store shortcut, hint, handler: cmd(1,
// "Mnew", …, "MnewClick", "Ctrl+N") keeps "Ctrl+N" as shortcut and "MnewClick" as handler.
constexpr OutlineItem cmd(int level, std::string_view name, std::string_view caption,
                          std::string_view hint, std::string_view handler,
                          std::string_view shortcut = "") {
  return {level, name, caption, shortcut, hint, handler, ItemKind::Window};
}
// An item of a declared command; its row gives the texts.
constexpr OutlineItem row(int level, std::string_view name) {
  // All texts stay empty here; Row is the only kind pathIn matches by name.
  return {level, name, "", "", "", "", ItemKind::Row};
}
// Keeps a caption and hint but no handler, so choosing it runs nothing.
constexpr OutlineItem inert(int level, std::string_view name, std::string_view caption,
                            std::string_view hint) {
  return {level, name, caption, "", hint, "", ItemKind::Inert};
}

// Entries are depth-first: every item at level n+1 must follow a Submenu at level n for pathIn to
// rebuild its full path. A submenu with no deeper items after it, as Mrecent, has no children in
// this table. Handlers may repeat, as MviewoptionClick does across several view items.
const auto kMainMenu = std::to_array<OutlineItem>({
    sub(0, "Mfile1", "ファイル(&F)"),
    cmd(1, "Mnew", "新規作成(&N)", "新規作成します。", "MnewClick", "Ctrl+N"),
    cmd(1, "Mopen", "開く(&O)", "ファイルを読み込みます。", "MopenClick", "Ctrl+O"),
    sub(1, "MExtendOpen", "開く－拡張(&E)", "ファイルを拡張形式で読み込みます。"),
    cmd(2, "Mtojis1", "文字ｺｰﾄﾞ自動変換読み込み(&A)", "文字ｺｰﾄﾞを自動変換します。", "Mtojis1Click"),
    sub(2, "Mcodehenkan1", "文字ｺｰﾄﾞ変換読み込み(&J)", "文字ｺｰﾄﾞを変換します。"),
    cmd(3, "Mjistosjis", "JIS->シフトJIS(&J)", "JIS->ｼﾌﾄJISに変換します。", "MjistosjisClick"),
    cmd(3, "Meuctosjis", "EUC->シフトJIS(&E)", "EUC->ｼﾌﾄJISに変換します。", "MeuctosjisClick"),
    cmd(3, "Mutf8tosjis", "UTF-8->シフトJIS(&U)", "UTF-8->ｼﾌﾄJISに変換します。",
        "Mutf8tosjisClick"),
    cmd(3, "MUnicodeD1", "Unicode->シフトJIS", "Unicode形式からSJISに変換します。",
        "MUnicodeD1Click"),
    cmd(3, "Mbase64D1", "Base64->シフトJIS", "Base64をSJISに変換します。", "Mbase64D1Click"),
    cmd(3, "MBinHexD1", "BinHex->シフトJIS", "BinHexからSJISに変換します。", "MBinHexD1Click"),
    cmd(3, "MmailheaderD1", "Mailﾍｯﾀﾞｰ形式->シフトJIS", "Mailﾍｯﾀﾞｰ形式をSJISに変換します。",
        "MmailheaderD1Click"),
    sep(2),
    cmd(2, "Mcrauto1", "改行ｺｰﾄﾞ自動変換読み込み", "改行ｺｰﾄﾞ自動変換", "Mcrauto1Click"),
    sub(2, "Mcrchange1", "改行ｺｰﾄﾞ変換読み込み", "改行ｺｰﾄﾞ変換"),
    cmd(3, "MCRtoCRLF1", "CR->CR+LF", "CR->CR+LF", "MCRtoCRLF1Click"),
    cmd(3, "MLFtoCRLF1", "LF->CR+LF", "LF->CR+LF", "MLFtoCRLF1Click"),
    cmd(1, "Msave", "上書き保存(&S)", "上書き保存します。", "MsaveClick", "Ctrl+S"),
    cmd(1, "MTsave1", "名前を付けて保存(&A)...", "テキストのみをファイルで保存します。",
        "MTsave1Click"),
    sep(1),
    cmd(1, "Mprint", "印刷(&P)", "印刷します。", "MprintClick", "Ctrl+P"),
    cmd(1, "Mprintset", "印刷設定(&U)", "印刷の詳細を設定します。", "MprintsetClick"),
    cmd(1, "Mprinter1", "プリンタの設定(&T)...",
        "プリンタの設定をします。用紙の大きさを指定できます。", "Mprinter1Click"),
    sep(1),
    sub(1, "Mrecent", "最近使ったファイル(&F)", "最近使ったファイルを開きます。"),
    sep(1),
    cmd(1, "Mexit1", "終了(&X)", "終了します。", "Mexit1Click"),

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
    cmd(1, "Mundo", "元に戻す(&U)", "ﾃｷｽﾄ処理を戻します。", "MundoClick"),
    cmd(1, "Mredo", "やり直し(&Y)", "元に戻した処理をやり直します。", "MredoClick", "Ctrl+Y"),
    cmd(1, "McommandUndo", "コマンドを元に戻す(&K)", "直前のコマンドを実行前の状態に戻します。",
        "McommandUndoClick", "Ctrl+Alt+Z"),
    cmd(1, "McommandRedo", "コマンドをやり直す", "元に戻したコマンドをやり直します。",
        "McommandRedoClick", "Ctrl+Alt+Y"),
    sep(1),
    cmd(1, "Mcut", "切り取り(&X)", "選択した範囲を切り取ります。", "McutClick"),
    cmd(1, "Mcopy1", "コピー(&C)", "選択した範囲をコピーします。", "Mcopy1Click"),
    cmd(1, "Mpast", "貼り付け(&V)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付けます。", "MpastClick"),
    cmd(1, "Mselectall", "すべてを選択(&L)", "ﾃｷｽﾄのすべてを選択します。", "MselectallClick"),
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
    cmd(1, "Mreload", "ファイルを読み直す(&R)", "ファイルを読み直します。", "MreloadClick"),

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
    cmd(1, "Mserch", "検索(&F)..", "検索します。", "MserchClick", "Ctrl+F"),
    cmd(1, "MserchNext", "下へ検索(&N)", "下へ検索します。", "MserchNextClick", "F3"),
    cmd(1, "Mserchnextup1", "上へ検索(&U)", "上へ検索します。", "Mserchnextup1Click", "Shift+F3"),
    sep(1),
    row(1, "Mcolumncopy"),
    row(1, "Mpickupline2"),
    sep(1),
    cmd(1, "Mreplace1", "置換(&R)", "テキストを置換します。", "Mreplace1Click", "Ctrl+R"),
    row(1, "Mreplaceall"),
    row(1, "Mreplaceregex"),

    sub(0, "Mmove", "表示(&M)"),
    cmd(1, "Mlinetop", "↑先頭行へ(&T)", "", "MlinetopClick"),
    cmd(1, "Mlinecenter", "→中程の行へ(&C)", "", "MlinecenterClick"),
    cmd(1, "Mlinebottom", "↓最終行へ(&B)", "", "MlinebottomClick"),
    cmd(1, "Mjump", "←指定行へ移動(&J)", "指定行へｼﾞｬﾝﾌﾟします。", "MjumpClick"),
    sep(1),
    cmd(1, "Mmark1", "マーク(&1)", "", "Mmark1Click"),
    cmd(1, "Mmark2", "マーク(&2)", "", "Mmark2Click"),
    cmd(1, "Mmark3", "マーク(&3)", "", "Mmark3Click"),
    cmd(1, "Mmark4", "マーク(&4)", "", "Mmark4Click"),
    cmd(1, "Mmark5", "マーク(&5)", "", "Mmark5Click"),
    sub(1, "Mmarkset", "行番号をマークに記憶(&M)"),
    cmd(2, "Mmarkset1", "マーク(&1)に記憶", "", "Mmarkset1Click"),
    cmd(2, "Mmarkset2", "マーク(&2)に記憶", "", "Mmarkset2Click"),
    cmd(2, "Mmarkset3", "マーク(&3)に記憶", "", "Mmarkset3Click"),
    cmd(2, "Mmarkset4", "マーク(&4)に記憶", "", "Mmarkset4Click"),
    cmd(2, "Mmarkset5", "マーク(&5)に記憶", "", "Mmarkset5Click"),
    sep(1),
    row(1, "Mcharcount"),

    sub(0, "Moption1", "設定(&O)"),
    cmd(1, "Mwordwrap", "右で折り返す(&R)", "ﾃｷｽﾄを右で折り返します。", "MwordwrapClick"),
    cmd(1, "Mfonttext", "フォント(&T)...", "ﾃｷｽﾄのﾌｫﾝﾄ設定です。", "MfonttextClick"),
    cmd(1, "Mtoolbar", "ツールバー表示(&B)", "ﾂｰﾙﾊﾞｰを表示します。", "MtoolbarClick"),
    cmd(1, "Mfileinfo1", "ファイルのプロパティを表示(&F)", "ﾌｧｲﾙのﾌﾟﾛﾊﾟﾃｨを表示します。",
        "Mfileinfo1Click"),
    cmd(1, "Mtabset1", "TAB位置設定(&A)", "TAB位置設定をします。", "Mtabset1Click"),
    cmd(1, "Mlinenumber", "行番号を表示(&L)", "行番号を左に表示します。", "MviewoptionClick"),
    cmd(1, "Mcaretline", "カーソル行を強調(&H)", "ｶｰｿﾙのある行を強調します。", "MviewoptionClick"),
    sub(1, "Mshowmarks", "表示記号(&Y)", "空白やTAB、改行を記号で表示します。"),
    cmd(2, "Mshowwide", "全角空白(&Z)", "全角空白を記号で表示します。", "MviewoptionClick"),
    cmd(2, "Mshowtab", "TAB(&T)", "TABを記号で表示します。", "MviewoptionClick"),
    cmd(2, "Mshowreturn", "改行(&R)", "改行を記号で表示します。", "MviewoptionClick"),
    cmd(2, "Mshoweof", "[EOF](&E)", "ﾃｷｽﾄの終わりを表示します。", "MviewoptionClick"),

    // The recipes run last come after these items; the window adds them.
    sub(0, "Mrecipe", "レシピ(&P)"),
    cmd(1, "MrecordStart", "記録開始(&R)", "実行するコマンドの記録を始めます。",
        "MrecordStartClick"),
    cmd(1, "MrecordStop", "記録終了(&S)", "コマンドの記録を終えます。", "MrecordStopClick"),
    sep(1),
    cmd(1, "MrecipeSave", "レシピを保存(&A)...", "記録したコマンドをレシピとして保存します。",
        "MrecipeSaveClick"),
    cmd(1, "MrecipeRun", "レシピを実行(&E)...", "レシピのコマンドを文書に実行します。",
        "MrecipeRunClick"),

    sub(0, "Mhelp1", "ヘルプ(&H)"),
    cmd(1, "Mcontents1", "目次(&C)", "ヘルプの目次を表示します。", "Mcontents1Click"),
    cmd(1, "Mkeyword1", "キーワードで検索(&S)...", "ヘルプをキーワードで検索します。",
        "Mkeyword1Click"),
    cmd(1, "Muse1", "ヘルプの使い方(&U)", "ヘルプそのものの使い方です。", "Muse1Click"),
    sep(1),
    cmd(1, "Mombrel1", "Ombrelホームページ(&H)", "Ombrelﾎｰﾑﾍﾟｰｼﾞへｼﾞｬﾝﾌﾟします。", "Mombrel1Click"),
    sep(1),
    cmd(1, "Mversion1", "バージョン情報(&A)...", "バージョン情報を表示します。", "Mversion1Click"),
});

// Its own items sit at level 0, so a level-0 Row here gets the path "" and a Row inside H1, TABT1
// or htmlL1 gets that submenu's caption.
const auto kPopupMenu = std::to_array<OutlineItem>({
    cmd(0, "Cut1", "切り取り(&X)", "選択した範囲を切り取ります。", "McutClick"),
    cmd(0, "Copy1", "コピー(&C)", "選択した範囲をコピーします。", "Mcopy1Click"),
    cmd(0, "Paste1", "貼り付け(&V)", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付けます。", "MpastClick"),
    cmd(0, "L2", "すべてを選択", "ﾃｷｽﾄのすべてを選択します。", "MselectallClick"),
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
    row(0, "S1"),
    row(0, "U1"),
    row(0, "K1"),
    row(0, "N26"),
    row(0, "N25"),
    row(0, "N24"),
});

// A tool-bar separator has no name, texts or handler; the same constant is repeated wherever a gap
// is needed.
constexpr ToolItem kSeparator{"", "", "", "", ItemKind::Separator};

// Entries without a kind default to Window and run the named handler. A Row entry carries only its
// name, so its texts come from its command's row as for menu rows. Tool items have no level and
// are not searched by menuPath.
const auto kToolBar = std::to_array<ToolItem>({
    {"ToolButton2", "開く", "ファィルを読み込みます。", "MopenClick"},
    {"ToolButton3", "上書保存", "上書き保存します。", "MsaveClick"},
    {"ToolButton20", "名前を付けて保存", "名前を付けて保存します。", "MTsave1Click"},
    kSeparator,
    {"ToolButton5", "切り取り", "選択した範囲を切り取ります。", "McutClick"},
    {"ToolButton6", "コピー", "選択した範囲をコピーします。", "Mcopy1Click"},
    {"ToolButton7", "貼り付け", "クリップボードから貼り付けます。", "MpastClick"},
    kSeparator,
    {"ToolButton4", "検索", "検索します。", "MserchClick"},
    {"ToolButton11", "置換", "置換します。", "Mreplace1Click"},
    kSeparator,
    {"ToolButton8", "", "", "", ItemKind::Row},
    {"ToolButton9", "", "", "", ItemKind::Row},
    {"ToolButton10", "", "", "", ItemKind::Row},
    {"ToolButton12", "", "", "", ItemKind::Row},
    {"ToolButton13", "", "", "", ItemKind::Row},
    {"ToolButton14", "", "", "", ItemKind::Row},
    {"ToolButton15", "", "", "", ItemKind::Row},
    {"ToolButton18", "", "", "", ItemKind::Row},
    kSeparator,
    {"ToolButton1", "行の折り返し", "行を折り返します。", "MwordwrapClick"},
    {"ToolButton23", "終了", "終了します。", "Mexit1Click"},
});

// The captions of the submenus above `name` in one outline, joined with " › "; nullopt when
// the outline has no such item.
std::optional<std::string> pathIn(std::span<const OutlineItem> outline, std::string_view name) {
  // above[k] holds the caption of the open submenu at level k while the outline is walked.
  std::vector<std::string_view> above;
  for (const OutlineItem& item : outline) {
    // Cutting above to the item's level closes every submenu at that level or deeper. A level-1
    // item after a level-3 one keeps only the level-0 caption. A jump of more than one level past
    // the last submenu pads with empty captions.
    above.resize(static_cast<std::size_t>(item.level));
    // A submenu is pushed at index `level` and becomes the parent of the deeper items that follow
    // it. A submenu is never a match itself.
    if (item.kind == ItemKind::Submenu) {
      above.push_back(item.caption);
      continue;
    }
    // Only Row items match: a Window, Inert or Separator item of that name is passed over, which
    // makes menuPath give nullopt for it.
    if (item.kind != ItemKind::Row || item.name != name) continue;
    // Example: for row(2, "Mdump1a"), above holds the captions of Mhenkan1 and Mdump1, giving
    // "変換(&C) › 16進表示(&P)", with accelerator marks kept as written.
    std::string path;
    for (std::string_view caption : above) {
      if (!path.empty()) path += " › ";
      path += caption;
    }
    // For a level-0 Row the loop adds nothing, and "" returns; callers tell that apart from
    // nullopt.
    return path;
  }
  // The name was not found as a Row, or the outline was empty.
  return std::nullopt;
}

}  // namespace

// Each of these three functions returns a view over a namespace-scope table, so the span stays
// valid for the whole run.
std::span<const OutlineItem> mainMenuOutline() {
  return kMainMenu;
}

std::span<const OutlineItem> popupMenuOutline() {
  return kPopupMenu;
}

std::span<const ToolItem> toolBarOutline() {
  return kToolBar;
}

// The main menu wins: only a name absent there as a Row is looked up in the pop-up menu, so "N22"
// gives "空白を削除(&H)".
std::optional<std::string> menuPath(std::string_view itemName) {
  if (auto path = pathIn(kMainMenu, itemName)) return path;
  return pathIn(kPopupMenu, itemName);
}

// The result is the menu path, then " › ", then the first place's own caption. A place with no
// path gives the caption alone.
std::string menuCaption(const CommandDecl& command) {
  // A command only in the editor's pop-up menu is named by its pop-up item.
  const auto& items = command.mainItems.empty() ? command.popupItems : command.mainItems;
  // A command with no menu place at all gets an empty caption.
  if (items.empty()) return {};
  const MenuPlace& item = items.front();
  // A place whose name is in neither menu counts as having no path, so no separator is added
  // before its caption.
  std::string text = menuPath(item.name).value_or("");
  if (!text.empty()) text += " › ";
  return text.append(item.caption);
}

}  // namespace trelvo2::commands
