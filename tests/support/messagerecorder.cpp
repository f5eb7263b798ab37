/*
 * Both box kinds go through record, which keeps the kind, the text and the snapshot function's
 * result, or an empty text when no function is set; texts lists the texts in order.
 */
#include "messagerecorder.h"

MessageRecorder::MessageRecorder()
    : m_scope(*this)
{
}

void MessageRecorder::showMessage(const QString &text)
{
    record(RecordedBox::Message, text);
}

void MessageRecorder::showErrorReport(const QString &text)
{
    record(RecordedBox::ErrorReport, text);
}

void MessageRecorder::record(RecordedBox::Kind kind, const QString &text)
{
    boxes.append({kind, text, snapshot ? snapshot() : QString()});
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const RecordedBox &box : boxes)
        result << box.text;
    return result;
}
