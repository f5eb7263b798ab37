#include "accessibility.h"

#include "chartwidget.h"
#include "radiobutton.h"
#include "statictext.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

class RadioButtonAccessible final : public QAccessibleWidget
{
public:
    explicit RadioButtonAccessible(RadioButton *button)
        : QAccessibleWidget(button, QAccessible::RadioButton)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled())
            names << toggleAction();
        return names << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        // Through the button's own click: it checks an unchecked button and runs its handler,
        // and leaves the checked one as it is.
        if (actionName == toggleAction() || actionName == pressAction()) {
            if (widget()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    RadioButton *button() const { return static_cast<RadioButton *>(widget()); }
};

class StaticTextAccessible final : public QAccessibleWidget
{
public:
    explicit StaticTextAccessible(StaticText *text)
        : QAccessibleWidget(text, QAccessible::StaticText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const StaticText *>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(RadioButton::staticMetaObject.className()))
        return new RadioButtonAccessible(static_cast<RadioButton *>(object));
    if (className == QLatin1StringView(ChartWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<ChartWidget *>(object), QAccessible::Chart);
    if (className == QLatin1StringView(StaticText::staticMetaObject.className()))
        return new StaticTextAccessible(static_cast<StaticText *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace platform
