#pragma once

#include <QWidget>

class QPlainTextEdit;

// A read-only viewer of a text file, loaded each time it is shown.
class TextFileView : public QWidget
{
    Q_OBJECT

public:
    explicit TextFileView(QWidget *parent = nullptr);

    void setFileName(const QString &path) { m_path = path; }
    const QString &fileName() const { return m_path; }
    QString text() const;
    // What a screen reader names the text.
    void setTextName(const QString &name);

protected:
    void showEvent(QShowEvent *event) override;
    // Escape closes the viewer, as it closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void paintBackground();

    QString m_path;
    QPlainTextEdit *m_text;
};
