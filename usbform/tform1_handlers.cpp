// The checks behind the edits and the mode buttons, and the wiring of every control to its handler.

#include "tform1.h"


#include <integerconversion.h>
#include <messages.h>
#include <pushbutton.h>
#include <radiobutton.h>
#include <valueedit.h>

namespace {

// Shown by both the speed and the duration checks when a value passes StepLimit; the loop-minutes
// check clamps without a message.
const QString TooLargeMessage = QStringLiteral("the value can not be >60!");
const QString ZeroMessage = QStringLiteral("the value can not be 0");
// The upper bound for both speed levels and step durations, matching the layout's range captions.
constexpr int StepLimit = 60;
// Upper bound for loop minutes, as the layout's caption "Minute(Range:1-20)" gives.
constexpr int LoopMinutesLimit = 20;

using Handler = void (TForm1::*)(QObject *);

// Indexed by profile minus one: wireHandlers gives all twelve speed edits of one profile the same
// entry, so each handler knows its profile from which entry it is, not from the sender.
constexpr std::array<Handler, ProfileCount> SpeedHandlers{
    &TForm1::Action1Execute, &TForm1::Action2Execute, &TForm1::Action3Execute,   &TForm1::Action4Execute,
    &TForm1::Action5Execute, &TForm1::Action6Execute, &TForm1::Action7Execute,   &TForm1::Action8Execute,
    &TForm1::Action9Execute, &TForm1::Action10Execute, &TForm1::Action11Execute, &TForm1::Action12Execute,
};

// Also one per profile, but without Action14Execute, which serves every profile's loop-minutes
// edit: profile 1 takes Action13Execute and profiles 2 to 12 take Action15Execute to
// Action25Execute.
constexpr std::array<Handler, ProfileCount> DurationHandlers{
    &TForm1::Action13Execute, &TForm1::Action15Execute, &TForm1::Action16Execute, &TForm1::Action17Execute,
    &TForm1::Action18Execute, &TForm1::Action19Execute, &TForm1::Action20Execute, &TForm1::Action21Execute,
    &TForm1::Action22Execute, &TForm1::Action23Execute, &TForm1::Action24Execute, &TForm1::Action25Execute,
};

// Two per profile, at 2(p-1) for its Once button and 2(p-1)+1 for its Loop button, matching the
// names RadioButton(2p-1) and RadioButton(2p); profile 3, for example, takes RadioButton5Click and
// RadioButton6Click.
constexpr std::array<Handler, 2 * ProfileCount> ModeHandlers{
    &TForm1::RadioButton1Click,  &TForm1::RadioButton2Click,  &TForm1::RadioButton3Click,  &TForm1::RadioButton4Click,
    &TForm1::RadioButton5Click,  &TForm1::RadioButton6Click,  &TForm1::RadioButton7Click,  &TForm1::RadioButton8Click,
    &TForm1::RadioButton9Click,  &TForm1::RadioButton10Click, &TForm1::RadioButton11Click, &TForm1::RadioButton12Click,
    &TForm1::RadioButton13Click, &TForm1::RadioButton14Click, &TForm1::RadioButton15Click, &TForm1::RadioButton16Click,
    &TForm1::RadioButton17Click, &TForm1::RadioButton18Click, &TForm1::RadioButton19Click, &TForm1::RadioButton20Click,
    &TForm1::RadioButton21Click, &TForm1::RadioButton22Click, &TForm1::RadioButton23Click, &TForm1::RadioButton24Click,
};

// An unchecked cast: it relies on wireHandlers setting the handlers that call it only as change
// callbacks of ValueEdits.
platform::ValueEdit *senderEdit(QObject *sender)
{
    return static_cast<platform::ValueEdit *>(sender);
}

} // namespace

// Must run after findProfileControls, as the constructor orders it, since every control pointer it
// reads comes from m_profiles; the two push buttons are found by the names the layout gave them.
void TForm1::wireHandlers()
{
    // Turns a member pointer into a callable bound to this window, the form that setOnChange and
    // setOnClick are given here.
    const auto bind = [this](Handler handler) { return [this, handler](QObject *sender) { (this->*handler)(sender); }; };
    for (int p = 1; p <= ProfileCount; ++p) {
        const auto index = std::size_t(p - 1);
        const ProfileControls &controls = controlsOf(p);
        for (platform::ValueEdit *speed : controls.speed)
            speed->setOnChange(bind(SpeedHandlers.at(index)));
        for (platform::ValueEdit *duration : controls.duration)
            duration->setOnChange(bind(DurationHandlers.at(index)));
        // One handler for all twelve loop-minutes edits: it needs no profile, since it only
        // rewrites the sender's own text.
        controls.loopMinutes->setOnChange(bind(&TForm1::Action14Execute));
        controls.once->setOnClick(bind(ModeHandlers.at(2 * index)));
        controls.loop->setOnClick(bind(ModeHandlers.at(2 * index + 1)));
    }
    FindComponent<platform::PushButton>(QStringLiteral("RzButton1"))->setOnClick(bind(&TForm1::RzButton1Click));
    FindComponent<platform::PushButton>(QStringLiteral("RzButton4"))->setOnClick(bind(&TForm1::RzButton4Click));
}

// Speed: above 60 the edit gets "60" back (its nested run draws it), then the message; no lower limit.
void TForm1::checkSpeed(int profile, QObject *sender)
{
    platform::ValueEdit *edit = senderEdit(sender);
    // Typing 75: setText("60") changes the edit, so its handler runs again nested, finds 60 within
    // the limit and redraws; only then does the message show, and the return keeps the outer run
    // from drawing a second time.
    if (platform::StrToInt(edit->text()) > StepLimit) {
        edit->setText(QString::number(StepLimit));
        platform::ShowMessage(TooLargeMessage);
        return;
    }
    RedrawProfileChart(profile);
}

// Duration: above 60 becomes "60", 0 becomes "1", each with its message; the chart is redrawn
// in every case, after the message box has been closed.
void TForm1::checkDuration(int profile, QObject *sender)
{
    platform::ValueEdit *edit = senderEdit(sender);
    const int seconds = platform::StrToInt(edit->text());
    // Typing 0: setText("1") runs the handler again nested, which redraws with 1; then the message
    // shows and the outer run redraws once more, so the chart is drawn twice on each correction.
    if (seconds > StepLimit) {
        edit->setText(QString::number(StepLimit));
        platform::ShowMessage(TooLargeMessage);
    } else if (seconds == 0) {
        edit->setText(QStringLiteral("1"));
        platform::ShowMessage(ZeroMessage);
    }
    RedrawProfileChart(profile);
}

// Loop minutes: above 20 becomes "20" silently; 0 becomes "1" with its message; nothing is drawn.
void TForm1::checkLoopMinutes(QObject *sender)
{
    platform::ValueEdit *edit = senderEdit(sender);
    const int minutes = platform::StrToInt(edit->text());
    // Typing 25 gives "20", whose nested run finds nothing to change; the chart is not redrawn, as
    // it reads no loop minutes.
    if (minutes > LoopMinutesLimit) {
        edit->setText(QString::number(LoopMinutesLimit));
    } else if (minutes == 0) {
        edit->setText(QStringLiteral("1"));
        platform::ShowMessage(ZeroMessage);
    }
}

// "Once" (odd buttons) disables the profile's loop-minutes edit, "Loop" (even buttons) enables it.
void TForm1::chooseMode(int radioButton)
{
    // Buttons 2p-1 and 2p belong to profile p: 5 and 6 both give (n+1)/2 = 3; only the even, Loop,
    // button enables the edit.
    const int profile = (radioButton + 1) / 2;
    controlsOf(profile).loopMinutes->setEnabled(radioButton % 2 == 0);
}

// The number in each name is the profile whose speed edits it serves.
void TForm1::Action1Execute(QObject *Sender) { checkSpeed(1, Sender); }
void TForm1::Action2Execute(QObject *Sender) { checkSpeed(2, Sender); }
void TForm1::Action3Execute(QObject *Sender) { checkSpeed(3, Sender); }
void TForm1::Action4Execute(QObject *Sender) { checkSpeed(4, Sender); }
void TForm1::Action5Execute(QObject *Sender) { checkSpeed(5, Sender); }
void TForm1::Action6Execute(QObject *Sender) { checkSpeed(6, Sender); }
void TForm1::Action7Execute(QObject *Sender) { checkSpeed(7, Sender); }
void TForm1::Action8Execute(QObject *Sender) { checkSpeed(8, Sender); }
void TForm1::Action9Execute(QObject *Sender) { checkSpeed(9, Sender); }
void TForm1::Action10Execute(QObject *Sender) { checkSpeed(10, Sender); }
void TForm1::Action11Execute(QObject *Sender) { checkSpeed(11, Sender); }
void TForm1::Action12Execute(QObject *Sender) { checkSpeed(12, Sender); }

// Profiles 1 to 12 in order, skipping Action14Execute.
void TForm1::Action13Execute(QObject *Sender) { checkDuration(1, Sender); }
void TForm1::Action15Execute(QObject *Sender) { checkDuration(2, Sender); }
void TForm1::Action16Execute(QObject *Sender) { checkDuration(3, Sender); }
void TForm1::Action17Execute(QObject *Sender) { checkDuration(4, Sender); }
void TForm1::Action18Execute(QObject *Sender) { checkDuration(5, Sender); }
void TForm1::Action19Execute(QObject *Sender) { checkDuration(6, Sender); }
void TForm1::Action20Execute(QObject *Sender) { checkDuration(7, Sender); }
void TForm1::Action21Execute(QObject *Sender) { checkDuration(8, Sender); }
void TForm1::Action22Execute(QObject *Sender) { checkDuration(9, Sender); }
void TForm1::Action23Execute(QObject *Sender) { checkDuration(10, Sender); }
void TForm1::Action24Execute(QObject *Sender) { checkDuration(11, Sender); }
void TForm1::Action25Execute(QObject *Sender) { checkDuration(12, Sender); }

void TForm1::Action14Execute(QObject *Sender) { checkLoopMinutes(Sender); }

// The button's number passes straight through; chooseMode derives both the profile and the mode
// from it.
void TForm1::RadioButton1Click(QObject *) { chooseMode(1); }
void TForm1::RadioButton2Click(QObject *) { chooseMode(2); }
void TForm1::RadioButton3Click(QObject *) { chooseMode(3); }
void TForm1::RadioButton4Click(QObject *) { chooseMode(4); }
void TForm1::RadioButton5Click(QObject *) { chooseMode(5); }
void TForm1::RadioButton6Click(QObject *) { chooseMode(6); }
void TForm1::RadioButton7Click(QObject *) { chooseMode(7); }
void TForm1::RadioButton8Click(QObject *) { chooseMode(8); }
void TForm1::RadioButton9Click(QObject *) { chooseMode(9); }
void TForm1::RadioButton10Click(QObject *) { chooseMode(10); }
void TForm1::RadioButton11Click(QObject *) { chooseMode(11); }
void TForm1::RadioButton12Click(QObject *) { chooseMode(12); }
void TForm1::RadioButton13Click(QObject *) { chooseMode(13); }
void TForm1::RadioButton14Click(QObject *) { chooseMode(14); }
void TForm1::RadioButton15Click(QObject *) { chooseMode(15); }
void TForm1::RadioButton16Click(QObject *) { chooseMode(16); }
void TForm1::RadioButton17Click(QObject *) { chooseMode(17); }
void TForm1::RadioButton18Click(QObject *) { chooseMode(18); }
void TForm1::RadioButton19Click(QObject *) { chooseMode(19); }
void TForm1::RadioButton20Click(QObject *) { chooseMode(20); }
void TForm1::RadioButton21Click(QObject *) { chooseMode(21); }
void TForm1::RadioButton22Click(QObject *) { chooseMode(22); }
void TForm1::RadioButton23Click(QObject *) { chooseMode(23); }
void TForm1::RadioButton24Click(QObject *) { chooseMode(24); }
