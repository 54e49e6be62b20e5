#pragma once

#include "core/common/AppContext.h"

#include "core/titles/CartridgeInfo.h"

#include <QDialog>
#include <functional>
#include <QFutureWatcher>
#include <optional>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class UserDialogs;

// What the cartridge header of a ROM says, plain or zipped, read-only: title, colour and Super
// Game Boy support, cartridge type, sizes, licensee, checksums, the boot logo and the file size
// against the declared one. Enter and Escape close it. A plain ROM's global checksum is summed
// in the background, so a huge file shows at once; closing stops the sum.
class PropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PropertiesDialog(AppContext &context, QWidget *parent = nullptr);
    ~PropertiesDialog() override;

    UserDialogs &dialogs() const { return m_context.dialogs; }

    // Reads the ROM (from its archive when zipped) and shows the dialog; false, after a message,
    // when there is nothing to show.
    bool showRom(const QString &path);
    // Where the dialog finds a ROM's title screen picture (empty when none was made).
    void setPictureLookup(std::function<QString(const QString &path)> lookup) { m_pictureOf = std::move(lookup); }
    // The lines on show, "caption: value" each, for tests and accessibility.
    QStringList lines() const;
    // The global checksum of the ROM on show is still being summed.
    bool checksumPending() const { return m_info.globalSumPending; }

private:
    void fill(const CartridgeInfo &info);
    void showExtras(const QString &path, const CartridgeInfo &info);
    void startChecksum(const QString &path);
    void checksumDone();
    void showChecksumLine();

    AppContext &m_context;
    QGridLayout *m_grid = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_extras = nullptr; // the title screen and the saves, under the header's lines
    std::function<QString(const QString &path)> m_pictureOf;
    // The ROM on show, and its checksum value as the grid shows it.
    CartridgeInfo m_info;
    QLabel *m_checksumValue = nullptr;
    // The background sum: absent when stopped or unreadable.
    QFutureWatcher<std::optional<quint16>> m_checksum;
    // Shown once the sum has taken more than half a second.
    QProgressBar *m_checksumProgress = nullptr;
    int m_checksumRuns = 0;
};
