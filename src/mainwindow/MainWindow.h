#pragma once

#include "app/ProgramWindows.h"
#include "common/ProfileFile.h"
#include "emulator/CommandLine.h"
#include "emulator/ConfigTemplate.h"
#include "language/MessageTable.h"
#include "titles/TitleCatalog.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <map>
#include <optional>

class QAction;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class RomListModel;
class RomListView;
class TextFileView;

// The main window: ROM list, menus, tool bar and status bar, and the state the other
// windows share (message table, hidden values).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(ProgramWindows &windows, QWidget *parent = nullptr);

    ProgramWindows &windows() const { return m_windows; }
    UserDialogs &dialogs() const { return *m_windows.dialogs; }

    // Start-up sequence; false when the program must end.
    bool FormCreate();
    // Shutdown sequence; raises AppError when the settings cannot be written.
    void FormClose();

    // The folder the program was started in, where its data files live (no trailing separator).
    const QString &programFolder() const { return m_programFolder; }
    QString dataPath(const QString &fileName) const;
    ProfileFile ini() const { return ProfileFile(dataPath(QStringLiteral("Palvoreen.ini"))); }
    ProfileFile titleCatalog() const { return ProfileFile(dataPath(TitleCatalog::FileName)); }

    // Message table and message variables.
    QStringList captionRows;
    Messages messages;
    void loadMessages();
    void applyCaptions();
    // Each window names the control that shows a caption row.
    void bindCaption(int row, std::function<void(const QString &)> setter);
    // Whether some control shows that caption row.
    bool hasCaption(int row) const { return m_textos.count(row) > 0; }

    // The emulator's option lines, written as Tovy.cfg before each launch.
    ConfigTemplate optionLines;

    // Values handed between handlers.
    QString commandLine; // command line
    QString paletteSetting; // [Video] dcs for the audio/video dialog
    QString loadedBaseName; // base name of the ROM last loaded
    QString selectedFileName; // file name of the selection
    QStringList filesToCompress; // files to compress
    QString shortCopyPath; // short-path copy made by the last launch

    // The archive library check run first at start-up; false (after its message) ends the program.
    bool checkLibrary();

    QString panelText(int panel) const;
    static QIcon imagen(int index);

    // Controls.
    QToolButton *compressButton = nullptr;
    QGroupBox *codesGroup = nullptr;
    QCheckBox *useCodesCheck = nullptr;
    QPushButton *editCodesButton = nullptr;
    QLabel *titleLabel = nullptr;
    RomListView *romList = nullptr;
    QPushButton *launchButton = nullptr;
    QPushButton *refreshButton = nullptr;
    QPushButton *refillButton = nullptr;
    QWidget *statusPanel = nullptr;
    std::array<QLabel *, 3> panels{};
    RomListModel *tempFolderList = nullptr; // auxiliary list of the temporary ROM folder

    // Main menu.
    QMenu *fileMenu = nullptr;
    QAction *launchAction = nullptr;
    QAction *chooseRomFolderAction = nullptr;
    QAction *locateEmulatorAction = nullptr;
    QAction *copyTitleToCodeBookAction = nullptr;
    QAction *buildCatalogAction = nullptr;
    QAction *catalogSelectedAction = nullptr;
    QAction *compressAction = nullptr;
    QAction *extractAction = nullptr;
    QAction *deleteAction = nullptr;
    QAction *renameAction = nullptr;
    QAction *changeTitleAction = nullptr;
    QAction *exitAction = nullptr;
    QMenu *viewMenu = nullptr;
    QAction *filterGbAction = nullptr;
    QAction *filterGbcAction = nullptr;
    QAction *filterZipAction = nullptr;
    QAction *filterAllAction = nullptr;
    QAction *refreshAction = nullptr;
    QMenu *settingsMenu = nullptr;
    QAction *audioVideoAction = nullptr;
    QAction *keyboardAction = nullptr;
    QAction *joystickAction = nullptr;
    QAction *controlsAction = nullptr;
    QAction *otherSettingsAction = nullptr;
    QMenu *shortPathMenu = nullptr;
    QAction *autoShortAction = nullptr;
    QAction *alwaysShortAction = nullptr;
    QAction *neverShortAction = nullptr;
    QMenu *languageMenu = nullptr;
    QAction *spanishAction = nullptr;
    QAction *englishAction = nullptr;
    QMenu *helpMenu = nullptr;
    QAction *readmeAction = nullptr;
    QAction *aboutAction = nullptr;
    QAction *homePageAction = nullptr;

    // Context menu of the ROM list.
    QMenu *listMenu = nullptr;
    QAction *listLaunchAction = nullptr;
    QAction *listCompressAction = nullptr;
    QAction *listExtractAction = nullptr;
    QAction *listCopyTitleToCodeBookAction = nullptr;
    QAction *listCatalogSelectedAction = nullptr;
    QAction *listDeleteAction = nullptr;
    QAction *listRenameAction = nullptr;
    QAction *listChangeTitleAction = nullptr;
    QAction *listRefreshAction = nullptr;
    QAction *listExitAction = nullptr;

    // Handlers.
    void Ga1Click();
    void Ga2Click();
    void TrClick();
    void ZipRoms1Click();
    void Actualizar1Click();
    void Actualizar2Click();
    void Button4Click();
    void Button5Click();
    void BuscarRoms1Click();
    void BuscarTovy1Click();
    void Salir1Click();
    void AHMMenuItem12Click();
    void Filelistbox1Change();

    // Selection handling and command line.
    void FileListBox1Click();
    void Filelistbox1KeyUp();
    void AHMPopupMenu1Popup();
    void validarseleccion();
    void cargardatos();
    void Autoactivar1Click();
    void SiempreActivo1Click();
    void Nousar1Click();
    CommandLine::Mode modo() const;

    // Launch.
    void Jugar1Click();
    void Jugar2Click();
    void Button1Click();
    void FileListBox1DblClick();
    void Filelistbox1KeyPress(QKeyEvent *event);
    void jugar(const QString &rom);
    void CheckBox1Click();
    void Button2Click();

    // File commands and help.
    void EliminarClick();
    void Eliminar2Click();
    void RenameClick();
    void Rename2Click();
    // The end of an in-place edit of an entry's name.
    void Filelistbox1Renombrar(int row, const QString &newName);
    void Leeme1Click();
    void Acercade1Click();
    void AHMMenuItem13Click();
    TextFileView *readmeViewer = nullptr;

    // Archives.
    void comprimir();
    void unzipselected(const QString &archive, const QString &target);
    void Comprimir1Click();
    void Comprimir2Click();
    void SpeedButton1Click();
    void Descomprimir1Click();
    void Descomprimir2Click();

    // Title catalog.
    void GenerarlistadeTitulos1Click();
    void extraertitulo();
    void ExtraetTtuloajueoseleccionado1Click();
    void ExtraerTtulo1Click();
    void cambiartitulo2Click();
    void CambiartituloClick();
    void ImportarnombredejuegoaGGcodesini1Click();
    void Importarnombreaggcodesini1Click();

    // Settings dialogs, shown modally.
    void AudioVideo1Click();
    void Controles1Click();
    void Joystick1Click();
    void Controles2Click();
    void Otrasconfiguraciomes1Click();

    // Language.
    void espaClick();
    void engClick();
    // Loads a language file into the message table and applies it; false when it was
    // missing or too short (after its message).
    bool cargarIdioma(bool ingles);

    // The filter items with their stored numbers and masks.
    struct Filtro
    {
        int troms;
        QAction *MainWindow::*item;
        const char16_t *mask;
    };
    static const std::array<Filtro, 4> Filtros;
    static constexpr const char16_t *MascaraDisenada = u"*.gb;*.zip;*.gbc";

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createMenus();
    void bindCaptions();
    void connectRadio(QAction *item, void (MainWindow::*handler)());
    void aplicarFiltro(const Filtro &filtro);
    void filtroClick(int troms);
    void refrescar();
    void actualizarSeleccion();
    void modoClick(QAction *chosen);
    // The steps every launch command shares.
    void lanzar();
    void borrarCopiaTemporal();
    void iniciar(const QString &emulador, const QString &argumento);
    void eliminar();
    void renombrar();
    // Makes sure the temporary ROM folder exists and tempFolderList lists it.
    void prepararTemporal();
    // Lists the temporary ROM folder with a mask.
    QStringList listarTemporal(const QString &mask);
    // Deletes every file of the temporary ROM folder.
    void vaciarTemporal();
    // The title of the one ROM an archive holds, through the temporary folder; nullopt after
    // the message for none or several (its two pieces come from the caller's rows).
    std::optional<QString> tituloDeArchivo(const QString &archive, const QString &none1, const QString &none2,
        const QString &many1, const QString &many2, const std::function<void()> &beforeMessage);
    void importarNombre();
    // Checks one item of a radio group and gives it image 4; the others lose theirs.
    static void marcarRadio(QAction *chosen, std::initializer_list<QAction *> group);

    ProgramWindows &m_windows;
    QString m_programFolder;
    std::map<int, std::function<void(const QString &)>> m_textos;
};
