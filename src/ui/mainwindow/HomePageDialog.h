#pragma once

#include "core/common/AppContext.h"

#include <QDialog>
#include <QLabel>

class QPushButton;

// A web address shown as a link: blue and underlined, red under the pointer, purple once
// followed (or the nearest colours that read on the theme's background). A click opens it with the desktop's program for it.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &address, QWidget *parent = nullptr);

    const QString &address() const { return m_address; }
    bool followed() const { return m_followed; }
    void follow();

Q_SIGNALS:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintColour();

    QString m_address;
    bool m_followed = false;
    bool m_hovered = false;
};

// The home-page dialog: product, author, two links and a contact address.
class HomePageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HomePageDialog(AppContext &context, QWidget *parent = nullptr);

    UserDialogs &dialogs() const { return m_context.dialogs; }

    static constexpr const char16_t *HomePage = u"https://palvoreen.example.org/";
    static constexpr const char16_t *EmulatorPage = u"https://palvoreen.example.org/tovy/";
    static constexpr const char16_t *Contact = u"palvoreen@example.org";

    void onOkClicked();

private:
    AppContext &m_context;

    // Controls.
    QLabel *productLabel = nullptr;
    QLabel *authorLabel = nullptr;
    LinkLabel *homePageLink = nullptr;
    LinkLabel *emulatorPageLink = nullptr;
    QLabel *contactCaption = nullptr;
    QLabel *contactLabel = nullptr;
    QPushButton *okButton = nullptr;
};
