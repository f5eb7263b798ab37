#include "tform1.h"

#include "datafile.h"
#include "factorytable.h"
#include "formlayout.h"
#include "windowplacement.h"

#include <chartwidget.h>
#include <exclusivefile.h>
#include <picturefile.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QFile>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

TForm1 *Form1 = nullptr;

TForm1::TForm1(const QByteArray &appDir, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_appDir(appDir)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("KQ42M-1-USB V1.0"));
    setWindowIcon(QIcon(QPixmap::fromImage(platform::readPicture(QStringLiteral(":/pictures/mainicon.bmp")))));
    setFixedSize(formlayout::ClientWidth, formlayout::ClientHeight);

    formlayout::build(this);
    findProfileControls();
    wireHandlers();

    FormCreate(this);
}

TForm1::TForm1(const QString &appDir, QWidget *parent)
    : TForm1(QFile::encodeName(appDir), parent)
{
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

QByteArray TForm1::DataFilePath() const
{
    return dataFilePathUnder(m_appDir);
}

void TForm1::findProfileControls()
{
    using namespace formlayout;
    for (int p = 1; p <= ProfileCount; ++p) {
        ProfileControls &controls = m_profiles.at(std::size_t(p - 1));
        // Looked up on its page: a search of the whole window would walk through all pages before it.
        const auto *page = FindComponent<QWidget>(tabSheetName((p + 1) / 2));
        const auto *panel = page->findChild<QWidget *>(profilePanelName(p), Qt::FindDirectChildrenOnly);
        // The panel's controls indexed by name once: a search per name would compare it with each
        // of the panel's 46 controls in turn.
        QHash<QString, QObject *> byName;
        for (QObject *child : panel->children())
            byName.insert(child->objectName(), child);
        const auto onPanel = [&byName]<typename Control>(Control *&control, const QString &name) {
            control = qobject_cast<Control *>(byName.value(name));
        };
        for (int s = 1; s <= StepCount; ++s) {
            onPanel(controls.speed.at(std::size_t(s - 1)), speedEditName(p, s));
            onPanel(controls.duration.at(std::size_t(s - 1)), durationEditName(p, s));
        }
        onPanel(controls.loopMinutes, loopEditName(p));
        onPanel(controls.once, onceButtonName(p));
        onPanel(controls.loop, loopButtonName(p));
        onPanel(controls.chart, chartName(p));
    }
}

void TForm1::FormCreate(QObject *)
{
    if (m_appDir.isEmpty())
        return; // no folder, so no data file to open: the layout values stay, as for a locked file
    const QByteArray path = DataFilePath();
    if (!platform::hasPackedFileDate(path)) {
        LoadProfileTable(FactoryTable);
        return;
    }
    try {
        platform::ExclusiveFile file(path); // held open and locked for the whole load
        LoadProfileTable(fromBytes(file.readFromStart(ProfileTableSize)));
    } catch (const std::exception &) {
        // Start-up passes over an unreadable data file, or a failing load, in silence.
    }
}

// Writes every control in the order speed 1, duration 1, ..., duration 12, mode, loop minutes,
// profile after profile; each write that changes a control runs its handler before the next one.
void TForm1::LoadProfileTable(ProfileTable table)
{
    for (int p = 1; p <= ProfileCount; ++p) {
        const Profile &profile = table.at(std::size_t(p - 1));
        const ProfileControls &controls = controlsOf(p);
        for (std::size_t s = 0; s < controls.speed.size(); ++s) {
            controls.speed.at(s)->setText(byteText(profile.speed.at(s)));
            controls.duration.at(s)->setText(byteText(profile.duration.at(s)));
        }
        if (isLoopMode(profile.mode)) {
            controls.once->setChecked(false);
            controls.loop->setChecked(true);
        } else {
            controls.once->setChecked(true);
            controls.loop->setChecked(false);
        }
        controls.loopMinutes->setText(loopMinutesText(profile.mode));
    }
}

void TForm1::RzButton1Click(QObject *)
{
    LoadProfileTable(FactoryTable);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (const QScreen *desktop = screen())
        move(centredWindowPosition(frameSize(), desktop->availableGeometry()));
    FindComponent<QWidget>(QStringLiteral("RzPageControl1"))->setFocus(Qt::OtherFocusReason);
}
