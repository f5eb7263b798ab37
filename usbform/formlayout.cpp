#include "formlayout.h"

#include "profilechart.h"
#include "profiletable.h"

#include <chartwidget.h>
#include <pagecontrol.h>
#include <picturefile.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <statictext.h>
#include <valueedit.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QStringBuilder>
#include <QStyle>
#include <QTabBar>

#include <array>

namespace formlayout {

namespace {

struct PageLook
{
    const char *caption;
    QColor color;
};

const std::array<PageLook, PageCount> Pages{{
    {"USER PRO 1", QColor(255, 0, 0)},
    {"USER PRO 2", QColor(240, 155, 20)},
    {"USER PRO 3", QColor(255, 255, 0)},
    {"USER PRO 4", QColor(0, 255, 0)},
    {"USER PRO 5", QColor(0, 0, 255)},
    {"USER PRO 6", QColor(128, 0, 128)},
}};

// A static text of a profile panel. On profile 1 it is Label<nameOnProfile1>; on profile p from 2
// to 12 it is Label<17p - offsetFrom17p>, which swaps the names of STEP7/STEP8 and STEP11/STEP12.
struct StaticText
{
    const char *caption;
    int left;
    int leftOnProfile1;
    int top;
    int nameOnProfile1;
    int offsetFrom17p;
};

const std::array<StaticText, 17> StaticTexts{{
    {"STEP1", 96, 96, 8, 1, 1},
    {"STEP2", 144, 144, 8, 2, 2},
    {"STEP3", 192, 192, 8, 3, 3},
    {"STEP4", 240, 240, 8, 4, 4},
    {"STEP5", 288, 288, 8, 5, 5},
    {"STEP6", 336, 336, 8, 6, 6},
    {"STEP7", 384, 384, 8, 8, 8},
    {"STEP8", 432, 432, 8, 7, 7},
    {"STEP9", 480, 480, 8, 9, 9},
    {"STEP10", 528, 527, 8, 10, 10},
    {"STEP11", 576, 576, 8, 12, 12},
    {"STEP12", 624, 624, 8, 11, 11},
    {"SPEED:(Level)", 5, 5, 26, 13, 0},
    {"(Range:0-60)", 5, 5, 42, 14, 13},
    {"TIME:(Second)", 5, 5, 60, 15, 14},
    {"(Range:1-60)", 5, 5, 75, 16, 15},
    {"Minute(Range:1-20)", 780, 780, 68, 17, 16},
}};

constexpr int PanelWidth = ClientWidth;
constexpr int PanelHeight = 270;
constexpr int BottomBarHeight = 40;
constexpr QSize TabSize(120, 25);
constexpr QSize EditSize(33, 19);
constexpr QSize RadioSize(57, 17);
constexpr QSize ButtonSize(100, 33);
constexpr QRect BannerPlace(0, 0, 914, 110);
constexpr QRect ChartPlace(0, 100, 914, 170);
constexpr int SpeedRowTop = 32;
constexpr int DurationRowTop = 64;
constexpr int ModeColumnLeft = 680;
constexpr int LoopEditLeft = 744;
constexpr int SpeedMax = 60;
constexpr int DurationMax = 60;
constexpr int LoopMinutesMax = 20;

int stepColumnLeft(int step)
{
    return 96 + 48 * (step - 1);
}

// Tahoma where it is installed, else DejaVu Sans in its place; both names when neither is, for the
// font system to find a stand-in. Chosen once from the installed families: a font that names a
// missing family first has the font system search for stand-ins for each new size and weight.
const QStringList &textFamilies()
{
    static const QStringList families = [] {
        const QStringList wanted{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")};
        const QStringList installed = QFontDatabase::families();
        for (const QString &family : wanted) {
            if (installed.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        }
        return wanted;
    }();
    return families;
}

QFont textFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(textFamilies());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The light colours, set on the window for good. Where the desktop's colours are these already,
// they are taken from the application's palette, whose colours every control starts with: equal
// but separate colours would be compared one by one as each of the thousand controls takes them.
QPalette lightPalette(const QPalette &light)
{
    if (QPalette shared = QApplication::palette(); shared == light) {
        shared.setResolveMask(light.resolveMask());
        return shared;
    }
    return light;
}

// What the twelve profile panels share, prepared once per window. Each panel carries the font and
// the palette of its controls, which take them from it as they are created: setting them on each
// control instead costs a resolution per control. Only the chart keeps the window's font.
struct PanelLook
{
    QFont font = textFont(11, true);
    QFont chartFont; // the window's, for the chart's axis texts
    // The window's colours rather than the page's, with the value edits' disabled look.
    QPalette palette;
    QPixmap banner = QPixmap::fromImage(platform::readPicture(QStringLiteral(":/pictures/banner.bmp")));
    // Measured on the first panel only: measuring a text is the dearest part of building a label.
    std::array<QSize, StaticTexts.size()> staticTextSizes{};
};

// What a screen reader calls the controls of a profile: "Profile 3, step 4, speed" and the like.
QString accessibleProfileName(int profile)
{
    return u"Profile " % QString::number(profile);
}

QString accessibleStepName(int profile, int step, QStringView row)
{
    return accessibleProfileName(profile) % u", step " % QString::number(step) % u", " % row;
}

platform::ValueEdit *addValueEdit(QWidget *panel, const QString &name, const QString &accessibleName, QPoint place,
                                  int max, const QString &text)
{
    auto *edit = new platform::ValueEdit(panel);
    edit->setObjectName(name);
    edit->setAccessibleName(accessibleName);
    edit->setGeometry(QRect(place, EditSize));
    edit->setMaxValue(max);
    edit->setInitialText(text);
    return edit;
}

QString staticTextName(const StaticText &text, int profile)
{
    const int number = profile == 1 ? text.nameOnProfile1 : 17 * profile - text.offsetFrom17p;
    return u"Label" % QString::number(number);
}

// One profile panel with its 46 controls, in the order of the Tab key; returns that order.
QList<QWidget *> buildProfilePanel(QWidget *page, int profile, int top, PanelLook &look)
{
    auto *panel = new QWidget(page);
    panel->setObjectName(profilePanelName(profile));
    panel->setGeometry(0, top, PanelWidth, PanelHeight);
    // Before the controls are added: set afterwards, both would be passed on to each of them.
    panel->setPalette(look.palette);
    panel->setFont(look.font);
    panel->setAutoFillBackground(true); // its colour shows in the chart's rounded corners

    auto *image = new QLabel(panel);
    image->setObjectName(u"Image" % QString::number(profile));
    image->setGeometry(BannerPlace);
    image->setScaledContents(true);
    image->setPixmap(look.banner);

    for (std::size_t i = 0; i < StaticTexts.size(); ++i) {
        const StaticText &text = StaticTexts[i];
        auto *label = new platform::StaticText(QString::fromLatin1(text.caption), panel);
        label->setObjectName(staticTextName(text, profile));
        label->move(profile == 1 ? text.leftOnProfile1 : text.left, text.top);
        QSize &size = look.staticTextSizes[i];
        if (size.isEmpty()) {
            label->adjustSize();
            size = label->size();
        } else {
            label->resize(size);
        }
    }

    std::array<platform::ValueEdit *, StepCount + 1> speed{};
    std::array<platform::ValueEdit *, StepCount + 1> duration{};
    for (int step = 1; step <= StepCount; ++step) {
        speed[step] = addValueEdit(panel, speedEditName(profile, step), accessibleStepName(profile, step, u"speed"),
                                   {stepColumnLeft(step), SpeedRowTop}, SpeedMax, QStringLiteral("30"));
        duration[step] = addValueEdit(panel, durationEditName(profile, step),
                                      accessibleStepName(profile, step, u"duration"),
                                      {stepColumnLeft(step), DurationRowTop}, DurationMax, QStringLiteral("30"));
    }

    auto *once = new platform::RadioButton(QStringLiteral("Once"), panel);
    auto *loop = new platform::RadioButton(QStringLiteral("Loop"), panel);
    platform::RadioButton::makePair(once, loop);
    once->setObjectName(onceButtonName(profile));
    loop->setObjectName(loopButtonName(profile));
    once->setAccessibleName(accessibleProfileName(profile) % u", " % once->text());
    loop->setAccessibleName(accessibleProfileName(profile) % u", " % loop->text());
    once->setGeometry(QRect(QPoint(ModeColumnLeft, SpeedRowTop), RadioSize));
    loop->setGeometry(QRect(QPoint(ModeColumnLeft, DurationRowTop), RadioSize));
    loop->setInitialChecked(true);

    auto *loopEdit = addValueEdit(panel, loopEditName(profile), accessibleProfileName(profile) % u", loop minutes",
                                  {LoopEditLeft, DurationRowTop}, LoopMinutesMax, QStringLiteral("10"));

    auto *chart = new platform::ChartWidget(panel);
    chart->setObjectName(chartName(profile));
    chart->setGeometry(ChartPlace);
    chart->setFont(look.chartFont);
    chart->setAccessibleName(accessibleProfileName(profile) % u" chart");
    setUpProfileChart(chart, profile);

    // Tab order within a panel: the loop edit, the durations in pairs from the right, the speeds
    // from the right, then the checked mode button.
    QList<QWidget *> order{loopEdit};
    for (int pair = StepCount - 1; pair >= 1; pair -= 2) {
        order << duration[pair] << duration[pair + 1];
    }
    for (int step = StepCount; step >= 1; --step)
        order << speed[step];
    order << once << loop;
    return order;
}

} // namespace

// Composed with QStringBuilder: QString::arg would cost more than finding the controls, and
// building and wiring a window compose about 1,200 of these names.

QString speedEditName(int profile, int step)
{
    return u"Edit_spd" % QString::number(profile) % u'_' % QString::number(step);
}

QString durationEditName(int profile, int step)
{
    return u"Edit_time" % QString::number(profile) % u'_' % QString::number(step);
}

QString loopEditName(int profile)
{
    return u"Edit_loop" % QString::number(profile);
}

QString radioButtonName(int number)
{
    return u"RadioButton" % QString::number(number);
}

QString onceButtonName(int profile)
{
    return radioButtonName(2 * profile - 1);
}

QString loopButtonName(int profile)
{
    return radioButtonName(2 * profile);
}

QString chartName(int profile)
{
    return u"Chart" % QString::number(profile);
}

QString profilePanelName(int profile)
{
    return u"RzPanel" % QString::number(profile + 1);
}

QString tabSheetName(int page)
{
    return u"TabSheet" % QString::number(page);
}

QFont windowFont()
{
    return textFont(11, false);
}

void build(QWidget *form)
{
    // The texts stand on light pictures and light page colours, so the window keeps the light
    // system colours of its style (black texts, a light button face) whatever the desktop's
    // colour scheme. Message boxes have no parent and follow the desktop.
    form->setPalette(lightPalette(form->style()->standardPalette()));
    const QFont windowFont = formlayout::windowFont();
    form->setFont(windowFont);

    auto *pageControl = new platform::PageControl(TabSize, form);
    pageControl->setObjectName(QStringLiteral("RzPageControl1"));
    pageControl->setGeometry(0, 0, ClientWidth, ClientHeight - BottomBarHeight);

    PanelLook look{.chartFont = windowFont, .palette = platform::ValueEdit::withDisabledLook(form->palette())};
    QList<QWidget *> tabOrder{pageControl};
    for (int page = 1; page <= PageCount; ++page) {
        auto *sheet = new QWidget;
        sheet->setObjectName(tabSheetName(page));
        pageControl->addPage(sheet, QString::fromLatin1(Pages[page - 1].caption), Pages[page - 1].color);
        tabOrder << buildProfilePanel(sheet, 2 * page - 1, 0, look);
        tabOrder << buildProfilePanel(sheet, 2 * page, PanelHeight, look);
    }

    auto *bottomBar = new QWidget(form);
    bottomBar->setObjectName(QStringLiteral("RzPanel1"));
    bottomBar->setGeometry(0, ClientHeight - BottomBarHeight, ClientWidth, BottomBarHeight);
    bottomBar->setFont(textFont(12, true)); // for both buttons
    auto *setFactory = new platform::PushButton(QStringLiteral("Set Factory"), bottomBar);
    setFactory->setObjectName(QStringLiteral("RzButton1"));
    setFactory->setGeometry(QRect(QPoint(628, 4), ButtonSize));
    auto *save = new platform::PushButton(QStringLiteral("Save"), bottomBar);
    save->setObjectName(QStringLiteral("RzButton4"));
    save->setGeometry(QRect(QPoint(760, 4), ButtonSize));
    tabOrder << setFactory << save;

    QWidget *previous = pageControl->tabBar();
    for (QWidget *next : tabOrder.mid(1)) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

} // namespace formlayout
