/*
 * Runs the in-process scenarios. Each shows the editor's form on a fresh temporary application
 * folder and the baseline window, then times one action until a watched widget paints.
 * untilPainted settles the queue, resets a PaintWatch and times the work together with the wait; a
 * paint that never comes adds a note instead of failing the run. Load times a changed table
 * followed by RzButton1Click, keystroke times typing over a selected speed edit, and save times
 * RzButton4Click against a raw write, fsync and rename of 300 bytes.
 */
#include "scenarios.h"

#include "baselinewindow.h"
#include "benchtools.h"

#include <factorytable.h>
#include <profiletable.h>
#include <tform1.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace bench {

namespace {

QString appDirOf(const QTemporaryDir &dir)
{
    // The editor is given its folder with a trailing slash, the same form the cold-start probe is
    // given.
    return dir.path() + QLatin1Char('/');
}

// In range everywhere and different from the factory table in every one of the 300 controls,
// mode buttons included, so a load of it after the factory profiles changes everything.
ProfileTable everyValueChanged()
{
    ProfileTable table = FactoryTable;
    for (Profile &profile : table) {
        for (std::uint8_t &speed : profile.speed)
            speed = std::uint8_t((speed + 7) % 61);
        for (std::uint8_t &duration : profile.duration)
            duration = std::uint8_t(1 + (duration - 1 + 7) % 60);
        const int shownMinutes = std::max(1, profile.mode & 0x7F);
        // The top bit is inverted and the shown minutes shift by 5 within 1..20: mode 0x12 (18
        // minutes) becomes 0x83, and a stored 0, shown as 1, becomes 6.
        profile.mode = std::uint8_t((~profile.mode & 0x80) | (1 + (shownMinutes - 1 + 5) % 20));
    }
    return table;
}

void waitFor(PaintWatch &watch, const char *what)
{
    if (!watch.waitForPaint())
        note(QStringLiteral("no paint seen: %1").arg(QLatin1String(what)));
}

void settle()
{
    // Objects queued for deleteLater are deleted first, then pending events run, so leftovers of
    // earlier work do not fall into the next timed span.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

std::unique_ptr<TForm1> shownEditor(const QString &appDir)
{
    auto form = std::make_unique<TForm1>(appDir);
    // The watch's filter goes away on return; only this first paint of the chart is awaited.
    PaintWatch watch(form->FindComponent<QWidget>(QStringLiteral("Chart1")));
    form->show();
    waitFor(watch, "editor's first page");
    return form;
}

std::unique_ptr<BaselineWindow> shownBaseline()
{
    auto window = std::make_unique<BaselineWindow>(shownTexts(FactoryTable));
    PaintWatch watch(window->field(0));
    window->show();
    waitFor(watch, "baseline's first page");
    return window;
}

void activate(QWidget *window, QWidget *focus)
{
    window->activateWindow();
    // A window that stays inactive is only noted, and measuring goes on.
    if (!QTest::qWaitForWindowActive(window, 2000))
        note(QStringLiteral("window not active; keystrokes go to an inactive window"));
    focus->setFocus(Qt::OtherFocusReason);
    settle();
}

// Nanoseconds from the start of work, on a settled event queue, until the watched widget paints.
qint64 untilPainted(PaintWatch &watch, const char *what, const std::function<void()> &work)
{
    // Settling before the reset lets paints still pending from earlier work happen and be
    // discarded, so only the paint caused by work ends the timing.
    settle();
    watch.reset();
    return elapsedNs([&] {
        work();
        waitFor(watch, what);
    });
}

// Types one digit over the whole text of edit, alternating digits so the text always changes, and
// waits until painted has painted.
qint64 typeOverSelection(QLineEdit *edit, PaintWatch &painted, int &count)
{
    edit->selectAll();
    // The first key is 5, then 4, 5 and so on, so each keystroke replaces the text with a
    // different digit.
    const Qt::Key key = (count++ % 2) ? Qt::Key_4 : Qt::Key_5;
    return untilPainted(painted, "after a keystroke", [&] { QTest::keyClick(edit, key); });
}

} // namespace

Figures measureFullLoadPair(int repetitions)
{
    const ProfileTable changed = everyValueChanged();
    const QStringList changedTexts = shownTexts(changed);
    const QStringList factoryTexts = shownTexts(FactoryTable);
    QTemporaryDir dir;
    const std::unique_ptr<TForm1> form = shownEditor(appDirOf(dir));
    const std::unique_ptr<BaselineWindow> window = shownBaseline();
    // A new watch, because the one inside shownEditor was destroyed with its filter.
    PaintWatch chart(form->FindComponent<QWidget>(QStringLiteral("Chart1")));
    PaintWatch field(window->field(0));
    // The editor runs first in each round, then the baseline.
    const auto [editor, baseline] = alternatingMediansMs(
        repetitions,
        [&] {
            return untilPainted(chart, "editor's chart after a load", [&] {
                form->LoadProfileTable(changed);
                form->RzButton1Click(nullptr);
            });
        },
        [&] {
            return untilPainted(field, "baseline's field after a load", [&] {
                // Two writes, changed texts then the factory texts, match the editor's two loads.
                window->setTexts(changedTexts);
                window->setTexts(factoryTexts);
            });
        });
    return {editor, baseline};
}

Figures measureKeystroke(int repetitions)
{
    Figures figures;
    {
        QTemporaryDir dir;
        const std::unique_ptr<TForm1> form = shownEditor(appDirOf(dir));
        auto *edit = form->FindComponent<QLineEdit>(QStringLiteral("Edit_spd1_1"));
        activate(form.get(), edit);
        PaintWatch chart(form->FindComponent<QWidget>(QStringLiteral("Chart1")));
        int count = 0;
        figures.editor = medianMs(repetitions, [&] { return typeOverSelection(edit, chart, count); });
    }
    {
        const std::unique_ptr<BaselineWindow> window = shownBaseline();
        QLineEdit *edit = window->field(0);
        activate(window.get(), edit);
        PaintWatch field(edit);
        int count = 0;
        figures.baseline = medianMs(repetitions, [&] { return typeOverSelection(edit, field, count); });
    }
    return figures;
}

Figures measureSave(int repetitions)
{
    QTemporaryDir dir;
    // The form is never shown, because only the save itself is timed.
    TForm1 form(appDirOf(dir));
    const auto save = [&] {
        return elapsedNs([&] {
            // A failure is caught inside the timed span: it is noted, and its time still counts as
            // a sample.
            try {
                form.RzButton4Click(nullptr);
            } catch (const std::exception &error) {
                note(QStringLiteral("\"Save\" failed: %1").arg(QString::fromLocal8Bit(error.what())));
            }
        });
    };

    // The raw write goes into the same temporary folder the editor saves into, so both meet the
    // same file system.
    QDir(dir.path()).mkpath(QStringLiteral("BIN"));
    const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("BIN/baseline.PGX")));
    const QByteArray temporary = target + ".tmp";
    const QByteArray bytes(300, char(30));
    const auto rawWrite = [&] {
        return elapsedNs([&] {
            const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            // Short-circuit: a failed open skips the write and the fsync, and any failure skips
            // the rename.
            const bool written = fd >= 0 && ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size()
                                 && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
            if (!written || ::rename(temporary.constData(), target.constData()) != 0)
                note(QStringLiteral("baseline write failed"));
        });
    };
    const auto [editor, baseline] = alternatingMediansMs(repetitions, save, rawWrite);
    return {editor, baseline};
}

QString temporaryFileSystem()
{
    const QTemporaryDir dir;
    const QStorageInfo storage(dir.path());
    // The file-system type and the temporary path are reported, since the cost of fsync depends on
    // them.
    return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(storage.fileSystemType()), QDir::tempPath());
}

} // namespace bench
