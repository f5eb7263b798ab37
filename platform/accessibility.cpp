/*
 * Answers a screen reader's questions about the value edit, radio button, chart and static text
 * controls through one factory that Qt asks by class name. The factory returns null for any other
 * name, so Qt uses its own interface there. Radio buttons and static texts take their caption as
 * their name unless one is set. Radio buttons also report a checkable state and route both toggle
 * and press through the button's own click.
 */
#include "accessibility.h"

#include "chartwidget.h"
#include "radiobutton.h"
#include "statictext.h"
#include "valueedit.h"
#include "valueeditaccessible.h"

#include <QAccessibleWidget>

namespace platform {

namespace {

// A control named by its caption, unless it has an accessible name of its own.
template <typename Control>
class CaptionedAccessible : public QAccessibleWidget
{
public:
    CaptionedAccessible(Control *control, QAccessible::Role role)
        : QAccessibleWidget(control, role)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // Only the name falls back to the caption, and only when no accessible name was set; every
        // other kind of text comes from Qt.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return control()->text();
        return QAccessibleWidget::text(kind);
    }

protected:
    Control *control() const { return static_cast<Control *>(widget()); }
};

class RadioButtonAccessible final : public CaptionedAccessible<RadioButton>
{
public:
    explicit RadioButtonAccessible(RadioButton *button)
        : CaptionedAccessible(button, QAccessible::RadioButton)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = control()->isChecked();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers no toggle, which matches doAction doing nothing for it.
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
                control()->click();
            // Returns even when disabled, so a press on a disabled button never reaches Qt's own
            // action.
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }
};

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    // Each comparison is against the exact class name of the control.
    if (className == QLatin1StringView(ValueEdit::staticMetaObject.className()))
        return new ValueEditAccessible(static_cast<ValueEdit *>(object));
    if (className == QLatin1StringView(RadioButton::staticMetaObject.className()))
        return new RadioButtonAccessible(static_cast<RadioButton *>(object));
    if (className == QLatin1StringView(ChartWidget::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<ChartWidget *>(object), QAccessible::Chart);
    if (className == QLatin1StringView(StaticText::staticMetaObject.className()))
        return new CaptionedAccessible(static_cast<StaticText *>(object), QAccessible::StaticText);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // A function-local static is initialised only once, so the factory is registered a single time
    // however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace platform
