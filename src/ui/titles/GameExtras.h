#pragma once

#include <QString>

class QWidget;
struct CartridgeInfo;

// What the cartridge inspector shows beyond the header: the game's title screen when one was
// made (picturePath, empty otherwise) and the saves beside it, with their sizes against the RAM
// the header declares.
QWidget *makeGameExtras(const QString &romPath, const CartridgeInfo &info, const QString &picturePath,
    bool english, QWidget *parent);
