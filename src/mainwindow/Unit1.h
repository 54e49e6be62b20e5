#pragma once

#include "app/Ventanas.h"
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
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TForm1(Ventanas &ventanas, QWidget *parent = nullptr);

    Ventanas &ventanas() const { return m_ventanas; }
    UserDialogs &dialogs() const { return *m_ventanas.dialogs; }

    // Start-up sequence; false when the program must end.
    bool FormCreate();
    // Shutdown sequence; raises AppError when the settings cannot be written.
    void FormClose();

    // The folder the program was started in, where its data files live (no trailing separator).
    const QString &directorioPrograma() const { return m_directorioPrograma; }
    QString rutaDatos(const QString &fileName) const;
    ProfileFile ini() const { return ProfileFile(rutaDatos(QStringLiteral("Palvoreen.ini"))); }
    ProfileFile titulos() const { return ProfileFile(rutaDatos(TitleCatalog::FileName)); }

    // Message table and message variables.
    QStringList HeaderList1;
    Mensajes mensajes;
    void cargar_mensajes();
    void aplicar_idioma();
    // Each window names the control that shows a caption row.
    void registrarTexto(int row, std::function<void(const QString &)> setter);
    // Whether some control shows that caption row.
    bool tieneTexto(int row) const { return m_textos.count(row) > 0; }

    // The emulator's option lines, written as Tovy.cfg before each launch.
    ConfigTemplate RichEdit1;

    // Values handed between handlers.
    QString Edit1; // command line
    QString Edit2; // [Video] dcs for the audio/video dialog
    QString Edit3; // base name of the ROM last loaded
    QString Edit5; // file name of the selection
    QStringList al1; // files to compress
    QString copiatemporal; // short-path copy made by the last launch

    // The archive library check run first at start-up; false (after its message) ends the program.
    bool checkzipdll();

    QString panelText(int panel) const;
    static QIcon imagen(int index);

    // Controls.
    QToolButton *SpeedButton1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *Button2 = nullptr;
    QLabel *AHMLabel1 = nullptr;
    RomListView *Filelistbox1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr;
    QWidget *StatusBar1 = nullptr;
    std::array<QLabel *, 3> Panels{};
    RomListModel *FLB = nullptr; // auxiliary list of the temporary ROM folder

    // Main menu.
    QMenu *AHMMenuItem1 = nullptr;
    QAction *Jugar1 = nullptr;
    QAction *BuscarRoms1 = nullptr;
    QAction *BuscarTovy1 = nullptr;
    QAction *ImportarnombredejuegoaGGcodesini1 = nullptr;
    QAction *GenerarlistadeTitulos1 = nullptr;
    QAction *ExtraetTtuloajueoseleccionado1 = nullptr;
    QAction *Comprimir2 = nullptr;
    QAction *Descomprimir2 = nullptr;
    QAction *Eliminar = nullptr;
    QAction *Rename = nullptr;
    QAction *cambiartitulo2 = nullptr;
    QAction *Salir1 = nullptr;
    QMenu *AHMMenuItem3 = nullptr;
    QAction *Ga1 = nullptr;
    QAction *Ga2 = nullptr;
    QAction *ZipRoms1 = nullptr;
    QAction *Tr = nullptr;
    QAction *Actualizar1 = nullptr;
    QMenu *AHMMenuItem4 = nullptr;
    QAction *AudioVideo1 = nullptr;
    QAction *Controles1 = nullptr;
    QAction *Joystick1 = nullptr;
    QAction *Controles2 = nullptr;
    QAction *Otrasconfiguraciomes1 = nullptr;
    QMenu *AHMMenuItem35 = nullptr;
    QAction *Autoactivar1 = nullptr;
    QAction *SiempreActivo1 = nullptr;
    QAction *Nousar1 = nullptr;
    QMenu *AHMMenuItem15 = nullptr;
    QAction *espa = nullptr;
    QAction *eng = nullptr;
    QMenu *AHMMenuItem6 = nullptr;
    QAction *Leeme1 = nullptr;
    QAction *Acercade1 = nullptr;
    QAction *AHMMenuItem13 = nullptr;

    // Context menu of the ROM list.
    QMenu *AHMPopupMenu1 = nullptr;
    QAction *Jugar2 = nullptr;
    QAction *Comprimir1 = nullptr;
    QAction *Descomprimir1 = nullptr;
    QAction *Importarnombreaggcodesini1 = nullptr;
    QAction *ExtraerTtulo1 = nullptr;
    QAction *Eliminar2 = nullptr;
    QAction *Rename2 = nullptr;
    QAction *Cambiartitulo = nullptr;
    QAction *Actualizar2 = nullptr;
    QAction *AHMMenuItem12 = nullptr;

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
    CommandLine::Modo modo() const;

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
    TextFileView *AHMTextFileView1 = nullptr;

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
        QAction *TForm1::*item;
        const char16_t *mask;
    };
    static const std::array<Filtro, 4> Filtros;
    static constexpr const char16_t *MascaraDisenada = u"*.gb;*.zip;*.gbc";

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void crearControles();
    void crearMenus();
    void registrarTextos();
    void conectarRadio(QAction *item, void (TForm1::*handler)());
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
    // Makes sure the temporary ROM folder exists and FLB lists it.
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

    Ventanas &m_ventanas;
    QString m_directorioPrograma;
    std::map<int, std::function<void(const QString &)>> m_textos;
};
