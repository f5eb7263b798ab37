#pragma once
// What start-up sets on the application object before the window is created.

// The application's title, which the message boxes show as their caption, and its default font,
// which is the window's: every line edit lays out its first, empty text in the default font before
// it takes its panel's, and a different default would load one more face that nothing draws in.
// Message boxes show their texts in it as well.
void setUpEditorApplication();
