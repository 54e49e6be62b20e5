#pragma once

// Names for the rows of the message table: captions (0 to 102) and messages (103 to 125).
// Commands and windows bind and show rows by these names, never by number.
namespace MessageRow {

enum Row : int
{
    // Main menu.
    FileMenu = 0,
    LaunchCommand = 1,
    ChooseRomFolderCommand = 2,
    LocateEmulatorCommand = 3,
    CopyTitleToCodeBookCommand = 4,
    BuildCatalogCommand = 5,
    CatalogSelectedCommand = 6,
    CompressCommand = 7,
    ExtractCommand = 8,
    DeleteCommand = 9,
    RenameCommand = 10,
    ChangeTitleCommand = 11,
    ExitCommand = 12,
    ViewMenu = 13,
    FilterGbCommand = 14,
    FilterGbcCommand = 15,
    FilterZipCommand = 16,
    FilterAllCommand = 17,
    RefreshCommand = 18,
    SettingsMenu = 19,
    KeyboardCommand = 20,
    ControlsCommand = 21,
    OtherSettingsCommand = 22,
    ShortPathMenu = 23,
    AutoShortCommand = 24,
    AlwaysShortCommand = 25,
    NeverShortCommand = 26,
    HelpMenu = 27,
    ReadmeCommand = 28,
    AboutCommand = 29,
    // The ROM list's context menu.
    ListLaunchCommand = 30,
    ListCompressCommand = 31,
    ListExtractCommand = 32,
    ListCopyTitleToCodeBookCommand = 33,
    ListCatalogSelectedCommand = 34,
    ListDeleteCommand = 35,
    ListRenameCommand = 36,
    ListChangeTitleCommand = 37,
    ListRefreshCommand = 38,
    ListExitCommand = 39,
    // Main window.
    CodesGroup = 40,
    EditCodesButton = 41,
    // Folder browser.
    FolderBrowserTitle = 42,
    FolderBrowserAccept = 43,
    FolderBrowserCancel = 44,
    // Audio/video dialog.
    AudioVideoTitle = 45,
    SoundOnCheck = 46,
    RecordSoundCheck = 47,
    VolumeLabel = 48,
    RecordingNameLabel = 49,
    NormalGameBoyGroup = 50,
    BrightnessLabel = 51,
    ResolutionLabel = 52,
    AudioVideoAccept = 53,
    // Keyboard dialog.
    KeyboardTitle = 54,
    LeftKeyLabel = 55,
    RightKeyLabel = 56,
    UpKeyLabel = 57,
    DownKeyLabel = 58,
    KeyboardAccept = 59,
    KeyboardCancel = 60,
    // Other settings dialog.
    OtherSettingsTitle = 61,
    UseBackgroundCheck = 62,
    GameBoyModeGroup = 63,
    AutodetectMode = 64,
    ForceColorMode = 65,
    ForceNormalMode = 66,
    ForceSuperMode = 67,
    CompressionGroup = 68,
    CompressionLevelLabel = 69,
    DeleteAfterCompressCheck = 70,
    NoFoldersCheck = 71,
    AskArchiveNameCheck = 72,
    OtherSettingsAccept = 73,
    // Joystick and controls dialogs.
    JoystickTitle = 74,
    JoystickTypeLabel = 75,
    JoystickAccept = 76,
    ControlsTitle = 77,
    UseJoystickCheck = 78,
    PlayersGroup = 79,
    KeyboardThenJoystick = 80,
    JoystickThenKeyboard = 81,
    ControlsAccept = 82,
    // Code editor.
    CodeEditorTitle = 83,
    CodeEnabledHeader = 84,
    CodeHeader = 85,
    CodeDescriptionHeader = 86,
    GameNameGroup = 87,
    ChangeGameButton = 88,
    SaveAllButton = 89,
    ClearAllButton = 90,
    LoadCodesButton = 91,
    FileNameGroup = 92,
    CodeEditorAccept = 93,
    // Archive name prompt.
    ArchiveNameTitle = 94,
    ArchiveNameAccept = 95,
    ArchiveNameCancel = 96,
    // Change-title dialog.
    ChangeTitleTitle = 97,
    ChangeTitleButton = 98,
    ChangeTitleCancel = 99,
    // Home page dialog.
    AuthorCredit = 100,
    HomePageAccept = 101,
    LanguageMenu = 102,

    // Messages (message k is row 102 + k).
    FolderMissingPrefix = 103, // message 1
    FolderMissingSuffix = 104,
    ReadmeMissing = 105,
    NoTitleNotGamePrefix = 106,
    NoTitleNotGameSuffix = 107,
    NoTitleManyRomsPrefix = 108,
    NoTitleManyRomsSuffix = 109,
    CatalogDone = 110,
    CatalogNoGames = 111,
    OptionFolderMissingPrefix = 112, // message 10
    OptionFolderMissingSuffix = 113,
    EmulatorNotFound = 114,
    SelectedNotGamePrefix = 115,
    SelectedNotGameSuffix = 116,
    SelectedManyRomsPrefix = 117,
    SelectedManyRomsSuffix = 118,
    ArchiveNoRomsPrefix = 119,
    ArchiveNoRomsSuffix = 120,
    ArchiveHoldsPrefix = 121,
    ArchiveHoldsMiddle = 122,
    ArchiveHoldsSuffix = 123,
    GameCountPrefix = 124,
    TitleNotFound = 125,
};

// The message number (1 to 23) of a message row, as the message variables count them.
constexpr int messageNumber(int row)
{
    return row - LanguageMenu;
}

} // namespace MessageRow
