#pragma once
// A main window of its own for each test: its application folder is a temporary folder, so the
// data file it reads and writes is never the real one beside the executable.

#include <profiletable.h>
#include <tform1.h>

#include <QTemporaryDir>

#include <memory>

namespace platform {
class ChartWidget;
class LineSeries;
class RadioButton;
class ValueEdit;
} // namespace platform

class FormFixture
{
public:
    FormFixture();

    QString appDir() const { return m_dir.path() + QLatin1Char('/'); }
    QString dataFolder() const;
    QString dataFilePath() const;
    void writeDataFile(const QByteArray &bytes) const;
    void writeDataFile(const ProfileTable &table) const { writeDataFile(toBytes(table)); }
    QByteArray readDataFile() const;

    // Builds the window on this folder (its FormCreate loads the data file, if any).
    TForm1 &createForm();
    TForm1 &form() const { return *m_form; }
    void destroyForm() { m_form.reset(); }

    platform::ValueEdit *speedEdit(int profile, int step) const;
    platform::ValueEdit *durationEdit(int profile, int step) const;
    platform::ValueEdit *loopEdit(int profile) const;
    platform::RadioButton *onceButton(int profile) const;
    platform::RadioButton *loopButton(int profile) const;
    platform::ChartWidget *chart(int profile) const;
    platform::LineSeries *series(int profile) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TForm1> m_form;
};

// Shows the window and makes it the active one, as a click on it would; false if it did not become
// active. Focus moves, and with them the edits' entering and leaving rules, need an active window.
bool showActive(QWidget &window);

// A table with every value of the window's layout: 30 for every step, "Loop" with 10 minutes.
ProfileTable layoutValuesTable();
