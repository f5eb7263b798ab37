/*
 * Sets the application's name and default font before the window is built.
 */
#include "editorapplication.h"

#include "formlayout.h"

#include <QApplication>
#include <QFont>

void setUpEditorApplication()
{
    QApplication::setApplicationName(QStringLiteral("KQ42M-1-USB"));
    QApplication::setFont(formlayout::windowFont());
}
