/*
 * Builds the benchmark's plain window and the texts it shows. shownTexts flattens a table into 25
 * texts per profile, and the constructor gives each text one QLineEdit, stored in m_fields at that
 * text's index, so setTexts can later rewrite all 300 in the same order.
 */
#include "baselinewindow.h"

#include <QLineEdit>
#include <QTabWidget>

#include <algorithm>

namespace bench {

QStringList shownTexts(const ProfileTable &table)
{
    QStringList texts;
    for (const Profile &profile : table) {
        for (const std::uint8_t speed : profile.speed)
            texts << QString::number(speed);
        for (const std::uint8_t duration : profile.duration)
            texts << QString::number(duration);
        // The low seven bits of mode give the loop minutes: mode 0x85 shows "5", and mode 0x80
        // shows "1".
        texts << QString::number(std::max(1, profile.mode & 0x7F));
    }
    return texts;
}

namespace {

// The editor's geometry, repeated here so the baseline does not depend on the editor's code.
constexpr QSize WindowSize(914, 608);
constexpr QRect TabsPlace(0, 0, 914, 568);
constexpr int PanelHeight = 270;
constexpr QSize FieldSize(33, 19);

// Speed fields 0..11 form the upper row and durations 12..23 the lower, 48 px apart; field 13 has
// step 1 and sits at (144, 64), and the loop-minutes field 24 sits apart.
QPoint fieldPlace(int field)
{
    if (field == 24)
        return {744, 64};
    const int step = field % 12;
    return {96 + 48 * step, field < 12 ? 32 : 64};
}

} // namespace

BaselineWindow::BaselineWindow(const QStringList &texts, QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(WindowSize);
    QFont font;
    font.setPixelSize(11);
    setFont(font);

    auto *tabs = new QTabWidget(this);
    tabs->setGeometry(TabsPlace);
    for (int page = 0; page < 6; ++page) {
        auto *sheet = new QWidget;
        for (int half = 0; half < 2; ++half) {
            // Each tab holds two profiles, one per half: page 1 holds profiles 2 and 3.
            const int profile = 2 * page + half;
            auto *panel = new QWidget(sheet);
            panel->setGeometry(0, half * PanelHeight, WindowSize.width(), PanelHeight);
            for (int f = 0; f < FieldsPerProfile; ++f) {
                // QStringList::value gives an empty string past the end, so a short list leaves
                // the remaining fields blank.
                auto *edit = new QLineEdit(texts.value(profile * FieldsPerProfile + f), panel);
                edit->setGeometry(QRect(fieldPlace(f), FieldSize));
                m_fields.at(std::size_t(profile * FieldsPerProfile + f)) = edit;
            }
        }
        tabs->addTab(sheet, QStringLiteral("USER PRO %1").arg(page + 1));
    }
}

void BaselineWindow::setTexts(const QStringList &texts)
{
    for (int i = 0; i < FieldCount; ++i)
        m_fields.at(std::size_t(i))->setText(texts.value(i));
}

} // namespace bench
