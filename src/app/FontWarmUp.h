#pragma once

// The first text a window measures waits for Qt's font database: the system's font
// configuration (where Qt lists fonts through fontconfig, several milliseconds of XML files)
// and the list of installed fonts. One thread reads both while the program builds its main
// window: the configuration from the first line of main(), the font list once the application
// object exists.
namespace FontWarmUp {

// Starts the thread. Called once, first thing in main().
void start();

// Tells the thread the application object exists, so it may read the font list.
void applicationReady();

// Waits for the thread. Called before the application object goes.
void finish();

} // namespace FontWarmUp
