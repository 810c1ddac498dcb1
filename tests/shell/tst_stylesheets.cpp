/*
 * Starts the real main window once, with a simulated device that is not plugged in, and checks the
 * style sheets from two sides. One side reads the sheets and the program's sources as text; the
 * other draws widgets in their different states while a message handler collects Qt's style
 * warnings. The test functions share the window and the list of warnings and run in the order they
 * are declared. That order matters: the check on warnings since start-up has to run before
 * everyDeclarationReads(), which empties the list.
 */
#include "controls/LinkSwitcher.h"
#include "controls/WindowScale.h"
#include "device/Timing.h"
#include "pages/input/MixConfigPanel.h"
#include "pages/measure/RATInfoPage.h"
#include "pages/output/DelayPanel.h"
#include "pages/PageId.h"
#include "shell/MainPanel.h"
#include "shell/MainWindow.h"
#include "shell/StartPanel.h"
#include "shell/SysManager.h"
#include "shell/TitleBar.h"
#include "shell/WndTitleBar.h"
#include "support/device/SimDevice.h"
#include "support/ProgramSources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QtTest>

#include <memory>
#include <vector>

// The look comes from the two style sheets that start-up applies to the whole program. Qt
// reports a rule it cannot read only as a warning on the console, and a class that the
// sheets name but the meta-object calls otherwise, or a state change the style does not
// see, shows as a widget in the wrong colours: these checks look at the running program.
namespace {

// Filled by collectStyleWarnings() from initTestCase() on. It is a global because a Qt message
// handler is a plain function and has no object to keep it in.
QStringList s_styleWarnings;
// The handler that was in place before, which in a test run is Qt Test's own. Messages are passed
// on to it so that they still reach the test log, and cleanupTestCase() puts it back.
QtMessageHandler s_previousHandler = nullptr;

// Recognises style messages by their wording, as Qt gives them no category that could be tested
// here. Debug and info messages are left out, so a program's own note that mentions a style sheet
// does not count as a fault.
void collectStyleWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg
        && (message.contains(QLatin1String("QCss"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive)
            || message.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)))
        s_styleWarnings << message;
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

// Red or green as the eye sees it, on the dark plate of the connection indicator.
int countPixels(const QImage& image, const QRect& area, bool red)
{
    int n = 0;
    // bottom() and right() are the last row and column inside the rectangle, hence the <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits leave a wide gap between the two colours, so blended edges and greys
            // count as neither: (200, 40, 40) is red, (40, 160, 40) is green, and (200, 100, 40)
            // is not counted.
            if (red ? (c.red() > 140 && c.green() < 70 && c.blue() < 70)
                    : (c.green() > 120 && c.red() < 70 && c.blue() < 70))
                ++n;
        }
    return n;
}

// Every checkable button in the other state, and back, without any signal.
void toggleButtons(QWidget* root)
{
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->isCheckable()) {
            // Holds back toggled(), so the program does not act on the change, while setChecked()
            // still updates the button and the next grab draws it in its new state.
            const QSignalBlocker blocker(button);
            button->setChecked(!button->isChecked());
        }
}

} // namespace

class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startUpAppliesBothSheets();
    void declarationsAreWellFormed_data();
    void declarationsAreWellFormed();
    void runningProgramPolishesWithoutWarnings();
    void classesNameThemselves();
    void everyDeclarationReads();
    void connectionIndicatorRedThenGreen_data();
    void connectionIndicatorRedThenGreen();
    void linkingASwitcherChangesItsPicture();

private:
    std::unique_ptr<ProgramSources> m_sources;
    // The program's ports open through it, so it has to outlive the SysManager; cleanupTestCase()
    // keeps to that order.
    std::unique_ptr<SimDevice> m_sim;
    // Borrowed from MainPanel and not deleted here.
    MainWindow* m_window = nullptr;
};

void TestStyleSheets::initTestCase()
{
    // Moves the standard locations for settings and data to separate test folders, so the run
    // leaves the user's own files alone. It has to come before the program's objects look up a
    // path.
    QStandardPaths::setTestModeEnabled(true);
    Timing::setScale(0.01);
    // The search for the source tree starts from the path under which this file was compiled, so
    // the tree has to be there when the test runs.
    m_sources = std::make_unique<ProgramSources>(ProgramSources::rootAbove(__FILE__));
    // A file that cannot be read would drop out of the text checks without notice and let them
    // pass on less than the whole program.
    QVERIFY2(m_sources->unreadable().isEmpty(), qPrintable(m_sources->unreadable().join(QStringLiteral(", "))));
    // No device: every port opens through the simulated one, which is not plugged in.
    m_sim = std::make_unique<SimDevice>(0x0103);
    m_sim->remove();
    m_sim->install();

    // Installed before SysManager is created, so that warnings from start-up itself are collected
    // as well.
    s_previousHandler = qInstallMessageHandler(collectStyleWarnings);
    // Not kept in a member: the object is reached through instance(), and cleanupTestCase()
    // deletes it before its parent, the application, would.
    new SysManager(qApp);
    SysManager::instance()->setLanguage(0);
    m_window = MainPanel::mainWindow();
    QVERIFY(m_window);
    StartPanel::instance()->hide();
    SysManager::instance()->showMainWindows();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestStyleSheets::cleanupTestCase()
{
    delete SysManager::instance();
    m_sim.reset();
    qInstallMessageHandler(s_previousHandler);
}

void TestStyleSheets::startUpAppliesBothSheets()
{
    const QString common = WindowScale::readStyleSheets({QStringLiteral("://styles/common.qss")});
    const QString panels = WindowScale::readStyleSheets({QStringLiteral("://styles/panels.qss")});
    // Two missing sheets would read as empty strings and compare equal to an application that has
    // no style sheet at all.
    QVERIFY(!common.isEmpty() && !panels.isEmpty());
    // The order is checked too. Among rules of equal weight the later one wins, so panels.qss can
    // override common.qss and not the other way round.
    QCOMPARE(qApp->styleSheet(), common + panels);
}

// Warnings count from the start of the program on (initTestCase): Qt reads a rule's
// declarations once, at the first widget that needs them.
// Qt drops a declaration it cannot read without a word, "font-weight bold" or a
// "gradient (1,1) to (1,0)" among them: the sheets are read here as Qt's grammar has them.
void TestStyleSheets::declarationsAreWellFormed_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : m_sources->styleSheetFiles())
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
}

void TestStyleSheets::declarationsAreWellFormed()
{
    QFETCH(QString, file);
    // Built once, on the first row, and shared by the others. A property that is not in this list
    // is reported as a fault, so one that Qt knows but the sheets have not used yet has to be
    // entered here first.
    static const QSet<QString> properties = [] {
        QSet<QString> names;
        for (const char* name : {"alternate-background-color",
                                 "background",
                                 "background-color",
                                 "background-image",
                                 "background-repeat",
                                 "background-position",
                                 "background-attachment",
                                 "background-clip",
                                 "background-origin",
                                 "border",
                                 "border-top",
                                 "border-right",
                                 "border-bottom",
                                 "border-left",
                                 "border-color",
                                 "border-top-color",
                                 "border-right-color",
                                 "border-bottom-color",
                                 "border-left-color",
                                 "border-style",
                                 "border-top-style",
                                 "border-right-style",
                                 "border-bottom-style",
                                 "border-left-style",
                                 "border-width",
                                 "border-top-width",
                                 "border-right-width",
                                 "border-bottom-width",
                                 "border-left-width",
                                 "border-image",
                                 "border-radius",
                                 "border-top-left-radius",
                                 "border-top-right-radius",
                                 "border-bottom-right-radius",
                                 "border-bottom-left-radius",
                                 "bottom",
                                 "color",
                                 "font",
                                 "font-family",
                                 "font-size",
                                 "font-style",
                                 "font-weight",
                                 "gridline-color",
                                 "height",
                                 "icon",
                                 "icon-size",
                                 "image",
                                 "image-position",
                                 "left",
                                 "margin",
                                 "margin-top",
                                 "margin-right",
                                 "margin-bottom",
                                 "margin-left",
                                 "max-height",
                                 "max-width",
                                 "min-height",
                                 "min-width",
                                 "opacity",
                                 "outline",
                                 "padding",
                                 "padding-top",
                                 "padding-right",
                                 "padding-bottom",
                                 "padding-left",
                                 "position",
                                 "right",
                                 "selection-background-color",
                                 "selection-color",
                                 "spacing",
                                 "subcontrol-origin",
                                 "subcontrol-position",
                                 "text-align",
                                 "text-decoration",
                                 "top",
                                 "width"})
            names.insert(QLatin1String(name));
        return names;
    }();
    // Captures the property name and the value without the spaces around it. A declaration without
    // a colon, such as "font-weight bold", or without a value does not match. The dot also matches
    // line breaks, so a gradient spread over several lines is one value.
    static const QRegularExpression declaration(QStringLiteral("^\\s*([a-z-]+)\\s*:\\s*(\\S.*?)\\s*$"),
                                                QRegularExpression::DotMatchesEverythingOption);
    // The arguments may not contain parentheses, so only the innermost calls match. In a gradient
    // with rgba(...) stops, each rgba is found and the gradient around them is not.
    static const QRegularExpression function(QStringLiteral("([A-Za-z-]+)\\s*\\(([^()]*)\\)"));
    static const QRegularExpression gradient(QStringLiteral("q(linear|radial|conical)gradient\\("));

    QStringList faults;
    for (const ProgramSources::Rule& rule : ProgramSources::rules(file))
        for (const QString& text : rule.declarations.split(QLatin1Char(';'))) {
            // The text after the last semicolon of a rule is blank and not a fault.
            if (text.trimmed().isEmpty())
                continue;
            const QString where = rule.selectors + QStringLiteral(": ") + text.simplified();
            const QRegularExpressionMatch m = declaration.match(text);
            if (!m.hasMatch() || !properties.contains(m.captured(1))) {
                faults << where;
                continue;
            }
            const QString value = m.captured(2);
            for (auto f = function.globalMatch(value); f.hasNext();) {
                const QRegularExpressionMatch call = f.next();
                // Counts the pieces between commas: "rgb(10, 20, 30)" gives 3 and passes, while
                // "rgb(10, 20, 30, 40)" gives 4 and is a fault, because only rgba takes an alpha
                // value.
                const int args = call.captured(2).split(QLatin1Char(',')).size();
                const QString name = call.captured(1);
                if ((name == QLatin1String("rgb") && args != 3) || (name == QLatin1String("rgba") && args != 4))
                    faults << where;
            }
            // Catches the free wording of a gradient, such as "gradient (1,1) to (1,0)", in which
            // none of Qt's three gradient functions appears.
            if (value.contains(QLatin1String("gradient")) && !gradient.match(value).hasMatch())
                faults << where;
        }
    // Faults are gathered over the whole file and reported together, so one run shows all of them
    // and not just the first.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Checks three things on live widgets: each class of the program that the sheets style exists in
// the running program or in the views built here, each styled background is really drawn, and no
// style warning has come up since start-up. The steps build on one another, so the extra views
// come first and the look at the warnings last.
void TestStyleSheets::runningProgramPolishesWithoutWarnings()
{
    // The views the program keeps but places nowhere, which hold one of every class of
    // their own; a styled class that neither these nor the running program build fails
    // the check below.
    std::vector<std::unique_ptr<QWidget>> built;
    built.emplace_back(new DelayPanel);
    built.emplace_back(new MixConfigPanel);
    built.emplace_back(new RATInfoPage); // the measurement views, speaker test included
    for (const auto& w : built)
        w->show();

    // Taken after the extra views are made, so that their classes count as well. allWidgets()
    // includes hidden widgets, which covers the pages not on view.
    QSet<QString> running;
    for (const QWidget* w : QApplication::allWidgets())
        running.insert(QLatin1String(w->metaObject()->className()));
    QSet<QString> styled;
    QSet<QString> backgrounds; // classes whose own rules give a background
    for (const QString& file : m_sources->styleSheetFiles())
        for (const ProgramSources::Rule& rule : ProgramSources::rules(file))
            for (const QString& selector : rule.selectors.split(QLatin1Char(','))) {
                // Names of Qt's own classes and names without a header in the program are left
                // out, since neither can be expected as a class of this program.
                const QStringList classes = ProgramSources::selectorClasses(selector.trimmed());
                for (const QString& cls : classes)
                    if (!ProgramSources::isQtClass(cls) && m_sources->hasHeader(cls))
                        styled.insert(cls);
                // In a selector like "A B" the rule styles B inside A, so only the last class is
                // noted as having a background. The search for "background" also finds
                // background-color and background-image.
                if (!classes.isEmpty()
                    && (rule.declarations.contains(QLatin1String("background"))
                        || rule.declarations.contains(QLatin1String("border-image"))))
                    backgrounds.insert(classes.last());
            }
    // Guards the parsing: if no class were found in the sheets, nothing could be missing and the
    // next check would pass without having looked at anything.
    QVERIFY(styled.contains(QStringLiteral("TitleBar")));
    QStringList missing;
    for (const QString& cls : qAsConst(styled))
        if (!running.contains(cls))
            missing << cls;
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("styled classes built by neither the program nor this test: ")
                                           + missing.join(QStringLiteral(", "))));

    // Each page in turn, every button in both states, every widget enabled and disabled:
    // a declaration is read when a widget in that state is drawn.
    QList<QWidget*> windows{m_window, StartPanel::instance()};
    for (const auto& w : built)
        windows << w.get();
    for (int page : {PageHome, PageInput, PageDelay, PageMic}) {
        MainPanel::instance()->doCurrentPageChanged(page);
        for (QWidget* window : windows) {
            // grab() does not draw widgets on hidden pages, so they are polished by hand; that
            // makes the style look up their rules.
            for (QWidget* w : window->findChildren<QWidget*>())
                w->ensurePolished();
            window->grab();
            toggleButtons(window);
            window->grab();
            toggleButtons(window);
            // Disabling a window disables its children with it, so one call is enough. Widgets
            // that were disabled in their own right stay so when the window is enabled again.
            window->setEnabled(false);
            window->grab();
            window->setEnabled(true);
        }
    }
    MainPanel::instance()->doCurrentPageChanged(PageHome);
    StartPanel::instance()->hide();

    // Qt draws a style sheet's background only on a plain QWidget, a frame or a dialog of
    // its own accord; a class derived from QWidget directly has to ask for it.
    QStringList unpainted;
    for (QWidget* window : windows) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets << window;
        for (QWidget* w : qAsConst(widgets)) {
            const QString cls = QLatin1String(w->metaObject()->className());
            const QMetaObject* base = w->metaObject();
            // Climbs past the program's own classes to the first Qt class. Only if that is QWidget
            // itself does the widget need WA_StyledBackground; a class that reaches QFrame or
            // QPushButton first is left out.
            while (base && !ProgramSources::isQtClass(QLatin1String(base->className())))
                base = base->superClass();
            if (!ProgramSources::isQtClass(cls) && backgrounds.contains(cls) && base == &QWidget::staticMetaObject
                && !w->testAttribute(Qt::WA_StyledBackground) && !unpainted.contains(cls))
                unpainted << cls;
        }
    }
    QVERIFY2(unpainted.isEmpty(),
             qPrintable(QStringLiteral("styled background not drawn: ") + unpainted.join(QStringLiteral(", "))));
    // Comes after all the drawing above, so it covers start-up, the polishing and every state that
    // was grabbed.
    QVERIFY2(s_styleWarnings.isEmpty(), qPrintable(s_styleWarnings.join(QLatin1Char('\n'))));
}

// Type selectors and the keyboard navigation's lists go by the meta-object's class name:
// a class without Q_OBJECT carries its base's name, so a styled class would go unstyled
// and a button class of the program would be navigated as a plain button.
void TestStyleSheets::classesNameThemselves()
{
    // The starting names are those that keyboard navigation goes by, and the loop adds the
    // program's classes from the sheets. Classes derived from any of these names are checked too,
    // not just the named ones.
    QSet<QString> named{QStringLiteral("QPushButton"), QStringLiteral("QToolButton"), QStringLiteral("Slider"),
                        QStringLiteral("DoubleSpinBox"), QStringLiteral("ComboBox")};
    for (const QString& file : m_sources->styleSheetFiles())
        for (const ProgramSources::Rule& rule : ProgramSources::rules(file))
            for (const QString& selector : rule.selectors.split(QLatin1Char(',')))
                for (const QString& cls : ProgramSources::selectorClasses(selector.trimmed()))
                    if (!ProgramSources::isQtClass(cls))
                        named.insert(cls);

    // Takes only class definitions with a base list. "class Foo : public QPushButton {" gives
    // "Foo" and "public QPushButton "; a forward declaration ends in a semicolon and does not
    // match.
    static const QRegularExpression declaration(QStringLiteral("\\bclass\\s+(\\w+)\\s*(?:final\\s*)?:\\s*([^{;]+)\\{"));
    QStringList faults;
    int checked = 0;
    for (const QString& text : m_sources->texts())
        for (auto m = declaration.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch d = m.next();
            bool concerned = named.contains(d.captured(1));
            // The base is a copy because remove() changes the string. One named base out of
            // several is enough to make the class a concern.
            for (QString base : d.captured(2).split(QLatin1Char(',')))
                concerned |= named.contains(base.remove(QLatin1String("public")).trimmed());
            if (!concerned)
                continue;
            ++checked;
            // The macro is looked for in the first 200 characters after the opening brace, so it
            // has to stand at the top of the class, ahead of any long comment.
            const QString body = text.mid(d.capturedEnd(), 200);
            if (!body.contains(QLatin1String("Q_OBJECT")) && !faults.contains(d.captured(1)))
                faults << d.captured(1);
        }
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("no Q_OBJECT: ") + faults.join(QStringLiteral(", "))));
    // Shows that the pattern still finds classes. Without it, sources that no longer match would
    // leave no faults and pass.
    QVERIFY(checked > 10);
}

// Every rule's declarations, those of widgets still to come included, on stand-ins of
// the kinds the sheets style, in both states.
void TestStyleSheets::everyDeclarationReads()
{
    QWidget host;
    auto* button = new QPushButton(QStringLiteral("text"), &host);
    button->setCheckable(true);
    auto* combo = new QComboBox(&host);
    combo->addItem(QStringLiteral("item"));
    auto* spin = new QDoubleSpinBox(&host);
    auto* vertical = new QSlider(Qt::Vertical, &host);
    auto* horizontal = new QSlider(Qt::Horizontal, &host);
    auto* scroll = new QScrollBar(Qt::Vertical, &host);
    auto* frame = new QFrame(&host);
    const QList<QWidget*> probes{button, combo, spin, vertical, horizontal, scroll, frame};
    for (QWidget* w : probes)
        w->resize(60, 40);
    host.resize(80, 60);
    host.show();

    int rules = 0;
    // Drops what earlier functions left, so that a warning found below belongs to the rule being
    // tried.
    s_styleWarnings.clear();
    for (const QString& file : m_sources->styleSheetFiles())
        for (const ProgramSources::Rule& rule : ProgramSources::rules(file)) {
            ++rules;
            // Sub-controls keep their name: "QSlider::handle:vertical" is read as "*::handle".
            QString sub = rule.selectors.section(QLatin1Char(','), 0, 0).section(QLatin1String("::"), 1);
            // Takes the first selector of the list and cuts off its state:
            // "QSlider::handle:vertical" becomes "handle:vertical", then "handle". A selector
            // without "::", such as "QPushButton:checked", leaves an empty string and becomes "*".
            // With the state gone, the declarations apply to the probes as they are.
            sub = sub.section(QLatin1Char(':'), 0, 0).trimmed();
            const QString selector = sub.isEmpty() ? QStringLiteral("*") : QStringLiteral("*::") + sub;
            const QString sheet = selector + QStringLiteral(" {") + rule.declarations + QLatin1Char('}');
            for (QWidget* w : probes) {
                // Replaces the sheet of the rule before, so each rule is tried alone.
                w->setStyleSheet(sheet);
                w->grab();
            }
            // The first toggle draws the checked state and the second brings the button back for
            // the next rule.
            button->toggle();
            button->grab();
            button->toggle();
            // Stops at the first rule that causes a warning. The list is not emptied between
            // rules, so going on would blame the later ones for it.
            if (!s_styleWarnings.isEmpty())
                QFAIL(qPrintable(QFileInfo(file).fileName() + QStringLiteral(": ") + rule.selectors
                                 + QStringLiteral(": ") + s_styleWarnings.join(QLatin1Char('\n'))));
        }
    // Guards against an empty or misread set of sheets, with which the loop would pass without
    // trying anything.
    QVERIFY(rules > 100);
}

void TestStyleSheets::connectionIndicatorRedThenGreen_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("disconnected: red") << false;
    QTest::newRow("connected: green") << true;
}

void TestStyleSheets::connectionIndicatorRedThenGreen()
{
    QFETCH(bool, connected);
    TitleBar* bar = m_window->wndTitleBar()->titleBar();
    // Found by its object name, so renaming the button in the title bar breaks this lookup. The
    // grab needs it visible and laid out.
    auto* indicator = bar->findChild<QPushButton*>(QStringLiteral("DeviceState"));
    QVERIFY(indicator && indicator->isVisible());
    bar->setConnectState(connected);
    QCOMPARE(indicator->isChecked(), connected);

    const QImage image = indicator->grab().toImage();
    const int w = image.width(), h = image.height();
    // The lamp of the picture at the left end; the text in the middle.
    const QRect lamp(0, 0, w * 3 / 20, h);
    // For a width of 100 the lamp covers columns 0 to 14 and the text 15 to 84. The remaining 15
    // at the right end are not looked at.
    const QRect text(w * 3 / 20, 0, w * 14 / 20, h);
    // The last argument asks for red, so !connected picks the colour that belongs to the state:
    // red when disconnected, green when connected. The opposite colour must be missing altogether,
    // which catches a lamp that changes while the text keeps its old colour.
    QVERIFY2(countPixels(image, lamp, !connected) > 4, "lamp");
    QCOMPARE(countPixels(image, lamp, connected), 0);
    QVERIFY2(countPixels(image, text, !connected) > 20, "text");
    QCOMPARE(countPixels(image, text, connected), 0);
}

void TestStyleSheets::linkingASwitcherChangesItsPicture()
{
    MainPanel::instance()->doCurrentPageChanged(PageHome);
    LinkSwitcher* link = nullptr;
    for (LinkSwitcher* l : m_window->findChildren<LinkSwitcher*>())
        if (l->isVisible() && l->isEnabled()) {
            link = l;
            break;
        }
    QVERIFY(link);
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): QVERIFY returned on a null one
    auto* button = link->findChild<QPushButton*>();
    QVERIFY(button);
    // The program may start with the pair linked. One click then undoes it, so the first colour
    // below is taken in the unlinked state.
    if (link->isLinked())
        QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!link->isLinked());

    // Just inside the frame's left end, clear of the labels.
    const QPoint edge(2, link->height() / 2);
    const QColor off = link->grab().toImage().pixelColor(edge);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(link->isLinked());
    const QColor on = link->grab().toImage().pixelColor(edge);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!link->isLinked());
    // Going back has to restore the very same colour, so the difference checked next comes from
    // the link state and not from a lasting change such as focus after the click.
    QCOMPARE(link->grab().toImage().pixelColor(edge), off);
    QVERIFY2(on != off, qPrintable(on.name()));
}

QTEST_MAIN(TestStyleSheets)
#include "tst_stylesheets.moc"
