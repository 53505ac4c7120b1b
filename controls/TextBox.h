#pragma once
#include <QLineEdit>
#include <functional>

// A text box as the screens use it: the members the logic reads and
// writes, and the events it handles, with the suite's key codes. Events
// are handlers set by the screen; a KeyDown or KeyPress handler that sets
// the code to 0 swallows the key.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(const QString &nombre, int indice, QWidget *parent = nullptr);

    QString Text() const { return text(); }
    void setText(const QString &t) { QLineEdit::setText(t); }
    int SelStart() const;
    void setSelStart(int posicion);
    void setSelLength(int largo);
    // 0: no limit.
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int largo);

    QString Tag;
    QString DataField;

    bool Visible() const { return !isHidden(); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    // A background colour as the suite writes it: red + 256 green + 65536 blue.
    void setBackColor(int color);

    // Drops every handler: the screen that set them is going away.
    void desconecta();

    std::function<void()> GotFocus, LostFocus, Click;
    std::function<void(int &keyAscii)> KeyPress;
    std::function<void(int &keyCode, int shift)> KeyDown;
    std::function<void(int keyCode, int shift)> KeyUp;
    std::function<void(int button, int shift)> MouseDown;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int maxLength_ = 0;
};
