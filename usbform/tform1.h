#pragma once
// The editor's one window. Its controls are the only model of the twelve profiles while it is open:
// a ProfileTable exists only for the moment of a load (file or factory table into the controls) or
// a save (controls into the file). Every behaviour runs in a handler of this class; the handlers of
// like controls are thin entry points over one routine per family.

#include "profiletable.h"

#include <QWidget>

#include <array>

namespace platform {
class ChartWidget;
class RadioButton;
class ValueEdit;
} // namespace platform

class TForm1 final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // Builds the window from its layout, then runs FormCreate, which loads the data file found
    // under appDir (the executable's folder, with its trailing separator). An empty appDir is a
    // folder that could not be found: no data file is read, and "Save" is refused.
    explicit TForm1(const QByteArray &appDir, QWidget *parent = nullptr);
    // The same on a folder named by a text, such as a temporary folder's path.
    explicit TForm1(const QString &appDir, QWidget *parent = nullptr);
    ~TForm1() override;

    const QByteArray &AppDir() const { return m_appDir; }
    QByteArray DataFilePath() const;

    // Finds one of the window's controls by its composed name.
    template <typename Control>
    Control *FindComponent(const QString &name) const
    {
        return findChild<Control *>(name);
    }

    void LoadProfileTable(ProfileTable table);
    ProfileTable CollectProfileTable() const;
    void SaveProfileTable(const ProfileTable &table) const;
    void RedrawProfileChart(int profile);

    // Event handlers, as the controls are wired to them.
    void FormCreate(QObject *Sender);
    void RzButton1Click(QObject *Sender);
    void RzButton4Click(QObject *Sender);

    void Action1Execute(QObject *Sender);
    void Action2Execute(QObject *Sender);
    void Action3Execute(QObject *Sender);
    void Action4Execute(QObject *Sender);
    void Action5Execute(QObject *Sender);
    void Action6Execute(QObject *Sender);
    void Action7Execute(QObject *Sender);
    void Action8Execute(QObject *Sender);
    void Action9Execute(QObject *Sender);
    void Action10Execute(QObject *Sender);
    void Action11Execute(QObject *Sender);
    void Action12Execute(QObject *Sender);
    void Action13Execute(QObject *Sender);
    void Action14Execute(QObject *Sender);
    void Action15Execute(QObject *Sender);
    void Action16Execute(QObject *Sender);
    void Action17Execute(QObject *Sender);
    void Action18Execute(QObject *Sender);
    void Action19Execute(QObject *Sender);
    void Action20Execute(QObject *Sender);
    void Action21Execute(QObject *Sender);
    void Action22Execute(QObject *Sender);
    void Action23Execute(QObject *Sender);
    void Action24Execute(QObject *Sender);
    void Action25Execute(QObject *Sender);

    void RadioButton1Click(QObject *Sender);
    void RadioButton2Click(QObject *Sender);
    void RadioButton3Click(QObject *Sender);
    void RadioButton4Click(QObject *Sender);
    void RadioButton5Click(QObject *Sender);
    void RadioButton6Click(QObject *Sender);
    void RadioButton7Click(QObject *Sender);
    void RadioButton8Click(QObject *Sender);
    void RadioButton9Click(QObject *Sender);
    void RadioButton10Click(QObject *Sender);
    void RadioButton11Click(QObject *Sender);
    void RadioButton12Click(QObject *Sender);
    void RadioButton13Click(QObject *Sender);
    void RadioButton14Click(QObject *Sender);
    void RadioButton15Click(QObject *Sender);
    void RadioButton16Click(QObject *Sender);
    void RadioButton17Click(QObject *Sender);
    void RadioButton18Click(QObject *Sender);
    void RadioButton19Click(QObject *Sender);
    void RadioButton20Click(QObject *Sender);
    void RadioButton21Click(QObject *Sender);
    void RadioButton22Click(QObject *Sender);
    void RadioButton23Click(QObject *Sender);
    void RadioButton24Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The routines behind the named handlers.
    void checkSpeed(int profile, QObject *sender);
    void checkDuration(int profile, QObject *sender);
    void checkLoopMinutes(QObject *sender);
    void chooseMode(int radioButton);

    // A profile's controls, found once by their composed names: a load writes 300 controls and the
    // redraw reads 37 texts on every change; composing and looking up each name every time would
    // cost more than the drawing.
    struct ProfileControls
    {
        std::array<platform::ValueEdit *, StepCount> speed{};
        std::array<platform::ValueEdit *, StepCount> duration{};
        platform::ValueEdit *loopMinutes = nullptr;
        platform::RadioButton *once = nullptr;
        platform::RadioButton *loop = nullptr;
        platform::ChartWidget *chart = nullptr;
    };

    void findProfileControls();
    void wireHandlers();
    const ProfileControls &controlsOf(int profile) const { return m_profiles.at(std::size_t(profile - 1)); }

    QByteArray m_appDir;
    std::array<ProfileControls, ProfileCount> m_profiles{};
    bool m_shownOnce = false;
};

// The one main window, set as soon as its creation begins.
extern TForm1 *Form1;
