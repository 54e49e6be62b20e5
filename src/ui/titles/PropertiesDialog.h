#pragma once

#include "core/common/AppContext.h"

#include <QDialog>
#include <functional>

class QGridLayout;
class QPushButton;
class UserDialogs;
struct CartridgeInfo;

// What the cartridge header of a ROM says, plain or zipped, read-only: title, colour and Super
// Game Boy support, cartridge type, sizes, licensee, checksums, the boot logo and the file size
// against the declared one. Enter and Escape close it.
class PropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PropertiesDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Reads the ROM (from its archive when zipped) and shows the dialog; false, after a message,
    // when there is nothing to show.
    bool showRom(const QString &path);
    // Where the dialog finds a ROM's title screen picture (empty when none was made).
    void setPictureLookup(std::function<QString(const QString &path)> lookup) { m_pictureOf = std::move(lookup); }
    // The lines on show, "caption: value" each, for tests and accessibility.
    QStringList lines() const;

private:
    void fill(const CartridgeInfo &info);
    void showExtras(const QString &path, const CartridgeInfo &info);

    AppContext &m_context;
    QGridLayout *m_grid = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_extras = nullptr; // the title screen and the saves, under the header's lines
    std::function<QString(const QString &path)> m_pictureOf;
};
