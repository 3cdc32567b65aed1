// The window's settings: read at start, written at close.
#include <QScreen>
#include <QToolBar>

#include "file_helpers.h"
#include "form_fixture.h"

using namespace trelvo2::app;

class SettingsTest : public QObject {
  Q_OBJECT

  FormFixture f;

  // A window started on a settings file that holds these lines.
  void startWith(const QByteArray& ini) {
    // Writes the raw bytes, then reopens the window so that it reads them at start.
    writeBytes(f.settingsFile(), ini);
    f.reopen();
  }
  // isHidden checks the widget's own hidden flag, so the answer holds even while the window is not
  // shown, where isVisible would be false.
  bool toolBarShown() { return !f.form->ToolBar1->isHidden(); }
  // The settings file's lines without their line ends.
  QByteArrayList iniLines() {
    QByteArrayList lines;
    // Splitting on \n and trimming also strips the \r of CR LF lines. Blank lines are dropped, and
    // the rest keep their file order.
    for (const QByteArray& line : readBytes(f.settingsFile()).split('\n')) {
      if (!line.trimmed().isEmpty()) lines << line.trimmed();
    }
    return lines;
  }

 private slots:
  void init() { f.create(); }
  void cleanup() { f.destroy(); }

  void withoutAFile() {
    // With no settings file, the window fills the available area at its top-left, wrap is off, the
    // tab width is 8, the toolbar is shown and checked, there is no open folder, and no error is
    // raised.
    const QRect workArea = f.form->screen()->availableGeometry();
    QCOMPARE(f.form->pos(), workArea.topLeft());
    QCOMPARE(f.form->size(), workArea.size());
    QVERIFY(!f.form->RichEdit1->wordWrap());
    QCOMPARE(f.session().TabWidth, 8);
    QVERIFY(toolBarShown());
    QVERIFY(f.action("Mtoolbar")->isChecked());
    QVERIFY(f.session().OpenDialog1.InitialDir.empty());
    QVERIFY(f.prompts.errors.isEmpty());
  }

  void roundTrip() {
    // Every setting is changed through its own command, with the font and the tab width answered
    // by scripted prompts. Mexit1 then closes the window and writes the file.
    f.form->move(30, 40);
    f.form->resize(500, 400);
    QFont font = f.form->RichEdit1->font();
    font.setPointSize(14);
    font.setBold(true);
    font.setItalic(true);
    f.prompts.fonts.push_back(font);
    f.trigger("Mfonttext");
    f.trigger("Mwordwrap");
    f.prompts.inputs.push_back(QStringLiteral("4"));
    f.trigger("Mtabset1");
    f.trigger("Mtoolbar");
    f.session().OpenDialog1 = {"/tmp/表/a.txt", "/tmp/表"};
    f.trigger("Mexit1");
    QVERIFY(!f.form->isVisible());

    // Every key, in its order.
    const QByteArrayList lines = iniLines();
    QStringList keys;
    // Splitting on '=' keeps the key, while section headers, which have no '=', stay whole.
    for (const QByteArray& line : lines) keys << QString::fromLatin1(line.split('=')[0]);
    QCOMPARE(keys, QStringList(
                       {"[System]",      "Program",     "Version",     "Date",       "Time",
                        "[File]",        "Save",        "Dir",         "Open",       "Open_Dir",
                        "[Form]",        "Left",        "Top",         "Width",      "Height",
                        "Pixelsperinch", "State",       "[FontR]",     "Name",       "Style",
                        "Color",         "Size",        "[RichEdit]",  "WordWrap",   "richtabwidth",
                        "[Menu]",        "Mtoolbar",    "Mlinenumber", "Mcaretline", "Mshowwide",
                        "Mshowtab",      "Mshowreturn", "Mshoweof"}));
    // Style=3 is bold with italic as set above, richtabwidth=4 comes from the typed input, and
    // Mtoolbar=0 follows the toggle. The Open line holds the folder name as bytes other than its
    // UTF-8 form.
    for (const char* line :
         {"Program=Trelvo", "Version=4.1", "Open=/tmp/\x95\x5c/a.txt", "Style=3",
          "Color=clWindowText", "Size=14", "WordWrap=1", "richtabwidth=4", "Mtoolbar=0"}) {
      QVERIFY2(lines.contains(line), line);
    }

    f.reopen();
    QCOMPARE(f.form->pos(), QPoint(30, 40));
    QCOMPARE(f.form->size(), QSize(500, 400));
    const QFont read = f.form->RichEdit1->font();
    QCOMPARE(read.family(), font.family());
    QCOMPARE(read.pointSize(), 14);
    QVERIFY(read.bold() && read.italic() && !read.underline());
    // FontDialog1 holds the same font the editor was given.
    QCOMPARE(f.form->FontDialog1, read);
    QVERIFY(f.form->RichEdit1->wordWrap());
    QVERIFY(f.action("Mwordwrap")->isChecked() && f.action("ToolButton1")->isChecked());
    QCOMPARE(f.session().TabWidth, 4);
    QVERIFY(!toolBarShown());
    QVERIFY(!f.action("Mtoolbar")->isChecked());
    // The folders come back; the names never do.
    QCOMPARE(f.path(f.session().OpenDialog1.InitialDir), QStringLiteral("/tmp/表"));
    QCOMPARE(f.path(f.session().OpenDialog1.FileName), QString());
  }

  void storedValues_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("expected");
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A Height above the screen comes back as 480, while a Width above it is capped at the screen
    // width. A Top below the screen and a Left off it both become 0. The lowercase row shows that
    // section and key names match in any case. 0x10 reads as hex 16, a WordWrap that is not a
    // number reads 0, and 2 turns wrap on.
    QTest::newRow("too high") << QByteArray("[Form]\nHeight=5000\n") << "height" << 480;
    QTest::newRow("too wide") << QByteArray("[Form]\nWidth=5000\n") << "width" << screen.width();
    QTest::newRow("left of the screen") << QByteArray("[form]\nleft=-10\n") << "left" << 0;
    QTest::newRow("hexadecimal") << QByteArray("[Form]\nLeft=0x10\n") << "left" << 16;
    QTest::newRow("below the screen") << QByteArray("[Form]\nTop=5000\n") << "top" << 0;
    QTest::newRow("wrap yes is no number")
        << QByteArray("[RichEdit]\nWordWrap=yes\n") << "wrap" << 0;
    QTest::newRow("wrap on") << QByteArray("[RichEdit]\nWordWrap=2\n") << "wrap" << 1;
    QTest::newRow("tool bar off") << QByteArray("[Menu]\nMtoolbar=0\n") << "toolbar" << 0;
  }
  void storedValues() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, what);
    QFETCH(int, expected);
    startWith(ini);
    // Every value is read, each bool converts to 0 or 1, and only the picked one is compared.
    const QMap<QString, int> actual = {
        {"left", f.form->x()},
        {"top", f.form->y()},
        {"width", f.form->width()},
        {"height", f.form->height()},
        {"wrap", f.form->RichEdit1->wordWrap()},
        {"toolbar", toolBarShown()},
    };
    QCOMPARE(actual.value(what), expected);
    // No row raises an error, including the WordWrap that is not a number.
    QVERIFY(f.prompts.errors.isEmpty());
  }

  void colours_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("written");
    // A role of -1 means the row's fixed colour applies. Otherwise the expected colour is filled
    // in below from the application palette's colour of that role for the editor.
    QTest::addColumn<int>("role");  // the palette's colour of this role, or -1
    QTest::addColumn<QColor>("colour");
    QTest::newRow("design colour") << QByteArray("clWindowText") << QByteArray("clWindowText")
                                   << int(QPalette::Text) << QColor();
    QTest::newRow("system colour") << QByteArray("clHighlight") << QByteArray("clHighlight")
                                   << int(QPalette::Highlight) << QColor();
    QTest::newRow("standard name, any case")
        << QByteArray("clred") << QByteArray("clRed") << -1 << QColor(255, 0, 0);
    // The $ form reads its last two hex digits as red, then green, then blue, so $00FF8000 gives
    // red 0, green 0x80 and blue 0xFF. 255 read as a decimal number is pure red and is written
    // back as clRed, just as clred is written in its proper case.
    QTest::newRow("number") << QByteArray("$00FF8000") << QByteArray("$00FF8000") << -1
                            << QColor(0, 0x80, 0xFF);
    QTest::newRow("decimal") << QByteArray("255") << QByteArray("clRed") << -1 << QColor(255, 0, 0);
  }
  void colours() {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, written);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    startWith("[FontR]\nColor=" + value + "\n");
    if (role >= 0) {
      colour = QApplication::palette(f.form->RichEdit1).color(QPalette::ColorRole(role));
    }
    QCOMPARE(f.form->RichEdit1->palette().color(QPalette::Text), colour);
    // Exiting writes the file, and its Color line must hold the written form.
    f.trigger("Mexit1");
    QVERIFY2(iniLines().contains("Color=" + written), written.constData());
  }

  // The colour chosen beside the font dialog is the editor's and goes to the file as the
  // other colours do; a font chosen without one keeps the colour.
  void colourFromTheFontDialog_data() {
    // The second row follows the same digit order as the $ form: red 0x12, green 0x34, blue 0x56
    // are written as $00563412.
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("standard colour") << QColor(0, 0, 255) << QByteArray("clBlue");
    QTest::newRow("any colour") << QColor(0x12, 0x34, 0x56) << QByteArray("$00563412");
  }
  void colourFromTheFontDialog() {
    QFETCH(QColor, chosen);
    QFETCH(QByteArray, written);
    const QColor before = f.form->RichEdit1->palette().color(QPalette::Text);
    // The font dialog is first offered the editor's colour from before, then the colour chosen
    // here. A FontChoice without a colour keeps the colour already chosen.
    f.prompts.fonts.push_back(FontChoice(f.form->RichEdit1->font(), chosen));
    f.trigger("Mfonttext");
    QCOMPARE(f.prompts.fontColours, QList<QColor>{before});
    QCOMPARE(f.form->RichEdit1->palette().color(QPalette::Text), chosen);
    f.prompts.fonts.push_back(FontChoice(f.form->RichEdit1->font()));
    f.trigger("Mfonttext");
    QCOMPARE(f.prompts.fontColours.last(), chosen);
    QCOMPARE(f.form->RichEdit1->palette().color(QPalette::Text), chosen);
    f.trigger("Mexit1");
    QVERIFY2(iniLines().contains("Color=" + written), written.constData());
  }

  // The rest of the settings still apply, and the colour stays what it was.
  void aColourThatIsNoColour() {
    // The bad colour raises one error that names it. The tab width of 3 still applies, and
    // FontColor keeps kClWindowText.
    startWith("[FontR]\nColor=Purplish\n[RichEdit]\nrichtabwidth=3\n");
    QCOMPARE(f.prompts.errors, QStringList{QStringLiteral("'Purplish' は整数ではありません.")});
    QCOMPARE(f.session().TabWidth, 3);
    QCOMPARE(f.form->FontColor, trelvo2::kClWindowText);
  }

  // The error is reported and the window closes all the same.
  void unwritableSettingsDoNotKeepTheWindowOpen() {
    // A plain file placed where a folder is needed makes the settings path below unwritable.
    const QString blocker = f.settingsDir->filePath(QStringLiteral("file"));
    writeBytes(blocker, "not a folder");
    f.form->SettingsFile = blocker + QStringLiteral("/trelvo2.ini");
    f.trigger("Mexit1");
    QVERIFY(!f.form->isVisible());
    QCOMPARE(f.prompts.errors,
             QStringList{f.form->SettingsFile + QStringLiteral(" に書き込めません.")});
  }

  void homePage() {
    // The home page comes from the HomePage key, and the command passes exactly that address to
    // prompts.urls.
    startWith("[Help]\nHomePage=https://example.org/trelvo/\n");
    f.trigger("Mombrel1");
    QCOMPARE(f.prompts.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/trelvo/"))});
  }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
