/*
 * Gives each test a main window built on a temporary folder and reaches into that window: the data
 * file lives in the folder's BIN subfolder, createForm builds the window there, and the lookups
 * find its edits, buttons and chart by the names formlayout gives them. Every lookup dereferences
 * the window, so createForm must have run before any of them.
 */
#include "formfixture.h"

#include <chartwidget.h>
#include <formlayout.h>
#include <radiobutton.h>
#include <valueedit.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

FormFixture::FormFixture()
{
    // If the folder could not be made, the test is marked failed here, but the fixture is still
    // constructed.
    QVERIFY(m_dir.isValid());
}

QString FormFixture::dataFolder() const
{
    return appDir() + QStringLiteral("BIN");
}

QString FormFixture::dataFilePath() const
{
    return dataFolder() + QStringLiteral("/QUORSTAN.PGX");
}

void FormFixture::writeDataFile(const QByteArray &bytes) const
{
    QDir().mkpath(dataFolder());
    QFile file(dataFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A short write fails the test, so a test never runs against a partial data file.
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray FormFixture::readDataFile() const
{
    QFile file(dataFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TForm1 &FormFixture::createForm()
{
    // The old window is destroyed before the new one is built, so the two never hold the same
    // folder's data file at once.
    m_form.reset();
    m_form = std::make_unique<TForm1>(appDir());
    return *m_form;
}

platform::ValueEdit *FormFixture::speedEdit(int profile, int step) const
{
    return m_form->FindComponent<platform::ValueEdit>(formlayout::speedEditName(profile, step));
}

platform::ValueEdit *FormFixture::durationEdit(int profile, int step) const
{
    return m_form->FindComponent<platform::ValueEdit>(formlayout::durationEditName(profile, step));
}

platform::ValueEdit *FormFixture::loopEdit(int profile) const
{
    return m_form->FindComponent<platform::ValueEdit>(formlayout::loopEditName(profile));
}

platform::RadioButton *FormFixture::onceButton(int profile) const
{
    return m_form->FindComponent<platform::RadioButton>(formlayout::onceButtonName(profile));
}

platform::RadioButton *FormFixture::loopButton(int profile) const
{
    return m_form->FindComponent<platform::RadioButton>(formlayout::loopButtonName(profile));
}

platform::ChartWidget *FormFixture::chart(int profile) const
{
    return m_form->FindComponent<platform::ChartWidget>(formlayout::chartName(profile));
}

platform::LineSeries *FormFixture::series(int profile) const
{
    return chart(profile)->series();
}

bool showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

ProfileTable layoutValuesTable()
{
    ProfileTable table;
    for (Profile &profile : table) {
        profile.speed.fill(30);
        profile.duration.fill(30);
        // The loop flag is OR-ed with 10, so the mode is loop and its low part holds the 10
        // minutes.
        profile.mode = LoopFlag | 10;
    }
    return table;
}
