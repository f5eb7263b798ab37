#pragma once
// The bare window the editor is measured against: the same size, a plain QTabWidget with six tabs
// and the same 300 value fields as plain QLineEdits at the editor's places on twelve panels, and
// nothing else: no pictures, labels, mode buttons, charts, checks or handlers.

#include <profiletable.h>

#include <QStringList>
#include <QWidget>

#include <array>

class QLineEdit;

namespace bench {

// The texts the editor's 300 value edits show for a table, in table order: bytes in decimal,
// loop minutes 0 shown as 1.
QStringList shownTexts(const ProfileTable &table);

class BaselineWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BaselineWindow)

public:
    // Index of a field within a profile: speeds 0..11, durations 12..23, loop minutes 24.
    static constexpr int FieldsPerProfile = 25;
    static constexpr int FieldCount = 12 * FieldsPerProfile;

    // The fields start with the given 300 texts, in table order.
    explicit BaselineWindow(const QStringList &texts, QWidget *parent = nullptr);

    QLineEdit *field(int index) const { return m_fields.at(std::size_t(index)); }
    void setTexts(const QStringList &texts);

private:
    std::array<QLineEdit *, FieldCount> m_fields{};
};

} // namespace bench
