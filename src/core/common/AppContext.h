#pragma once

class Captions;
class ConfigTemplate;
class DataFolder;
class UserDialogs;

// What the windows and commands of one running program share: the dialogs seam, the program
// folder with its files, the captions in force and the emulator's option lines. Owned by the
// composition root; nothing here knows a window.
struct AppContext
{
    UserDialogs &dialogs;
    const DataFolder &data;
    Captions &captions;
    ConfigTemplate &optionLines;
};
