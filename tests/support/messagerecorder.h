#pragma once
// Takes the place of the modal boxes in tests: records each box (its kind and text) instead of
// blocking, together with what the test wants to know of the window at that moment.

#include <messages.h>

#include <QList>
#include <QString>

#include <functional>

struct RecordedBox
{
    enum Kind { Message, ErrorReport };
    Kind kind;
    QString text;
    QString snapshot; // what the snapshot function returned while the box was "open"

    friend bool operator==(const RecordedBox &, const RecordedBox &) = default;
};

class MessageRecorder final : public platform::MessageService
{
public:
    MessageRecorder();

    void showMessage(const QString &text) override;
    void showErrorReport(const QString &text) override;

    // Called while a box is "open"; its result is kept with the box.
    std::function<QString()> snapshot;

    QList<RecordedBox> boxes;
    QStringList texts() const;
    void clear() { boxes.clear(); }

private:
    void record(RecordedBox::Kind kind, const QString &text);
    platform::ScopedMessageService m_scope;
};
