// The yardstick for ampliq's start-up cost: a plain Qt Widgets dialog with
// the calculator's 31 controls, placed by hand in the same dialog units and
// with the same font, and none of our framework. bench/startup.py runs it
// beside ampliq.

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <iterator>

namespace {

// GainEdit differs from Edit in one way: MakeControl takes it out of the Tab chain. Text and
// Picture both become a QLabel.
enum class Kind { Button, Edit, GainEdit, Text, Picture };

// The kind decides what the text is for: the caption of a button or label, the accessible name of
// an edit, and nothing for the picture.
struct Control {
    Kind kind;
    const char* text;
    int x, y, cx, cy;  // dialog units
};

// Template order, which is also the Tab order.
constexpr Control kControls[] = {
    {Kind::Button, "Close", 231, 7, 50, 14},
    {Kind::Picture, "", 67, 16, 125, 39},
    {Kind::Edit, "Rin", 35, 66, 56, 14},
    {Kind::Edit, "Pin", 35, 85, 55, 14},
    {Kind::Edit, "Vin", 35, 104, 55, 14},
    {Kind::Edit, "Rout", 171, 66, 61, 14},
    {Kind::Edit, "Pout", 171, 85, 61, 14},
    {Kind::Edit, "Vout", 171, 104, 61, 14},
    {Kind::GainEdit, "Power Gain", 100, 129, 67, 14},
    {Kind::GainEdit, "Voltage Gain", 100, 148, 67, 14},
    {Kind::Text, "Rin =", 7, 69, 18, 8},
    {Kind::Text, "Pin =", 7, 88, 17, 8},
    {Kind::Text, "Vin =", 7, 108, 17, 8},
    {Kind::Text, "Rout =", 144, 69, 22, 8},
    {Kind::Text, "Pout =", 144, 88, 22, 8},
    {Kind::Text, "Vout =", 144, 108, 22, 8},
    {Kind::Text, "Power Gain =", 54, 132, 44, 8},
    {Kind::Text, "Voltage Gain =", 50, 151, 48, 8},
    {Kind::Button, "Clear", 231, 38, 50, 14},
    {Kind::Text, "ohms", 94, 69, 18, 8},
    {Kind::Text, "dBm", 94, 88, 15, 8},
    {Kind::Text, "p-p", 94, 108, 11, 8},
    {Kind::Text, "ohms", 236, 69, 18, 8},
    {Kind::Text, "dBm", 236, 88, 15, 8},
    {Kind::Text, "p-p", 236, 108, 11, 8},
    {Kind::Text, "dB", 168, 132, 10, 8},
    {Kind::Text, "dB", 168, 152, 10, 8},
    {Kind::Button, "Go", 111, 85, 20, 14},
    {Kind::Button, "Go", 111, 105, 20, 14},
    {Kind::Button, "Go", 255, 104, 20, 14},
    {Kind::Button, "Go", 255, 84, 20, 14},
};
// Stops the build if a row is added or lost, since the timing only compares with the same number
// of widgets.
static_assert(std::size(kControls) == 31);

// The parent owns the widget returned, so the caller must not delete it.
QWidget* MakeControl(const Control& control, QWidget* parent) {
    switch (control.kind) {
        case Kind::Button: {
            auto* button = new QPushButton(QString::fromLatin1(control.text), parent);
            // Inside a QDialog a push button is auto-default unless told otherwise, and Enter
            // could then press it.
            button->setAutoDefault(false);
            return button;
        }
        case Kind::Edit:
        case Kind::GainEdit: {
            auto* edit = new QLineEdit(parent);
            edit->setAccessibleName(QString::fromLatin1(control.text));
            // Takes focus from a click but is skipped by Tab.
            if (control.kind == Kind::GainEdit) edit->setFocusPolicy(Qt::ClickFocus);
            return edit;
        }
        case Kind::Text:
            return new QLabel(QString::fromLatin1(control.text), parent);
        case Kind::Picture: {
            auto* picture = new QLabel(parent);
            // Sized in pixels, so it does not scale with the font as the label does; the centring
            // below takes up any difference.
            QPixmap stage(188, 63);
            stage.fill(QColor(192, 192, 192));
            picture->setPixmap(stage);
            picture->setAlignment(Qt::AlignCenter);
            return picture;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Ampliq"));
    const QFont font(QStringLiteral("MS Sans Serif"), 8);
    dialog.setFont(font);

    // A dialog unit is a quarter of the font's average character width and
    // an eighth of its height.
    const QFontMetrics metrics(font);
    // 52 letters divided by 26 give twice the average width; adding 1 before halving rounds it to
    // nearest. An advance of 338 gives 13, then 14 / 2 = 7.
    const int baseX = (metrics.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                           26 +
                       1) /
                      2;
    const int baseY = metrics.height();
    // Multiplying first keeps the precision: at baseX 6, 50 units give 300 / 4 = 75 pixels, where
    // dividing first would give 72.
    const auto toPixelsX = [&](int units) { return units * baseX / 4; };
    const auto toPixelsY = [&](int units) { return units * baseY / 8; };

    // Qt's default Tab order follows creation order, so the rows must be walked as they stand.
    for (const Control& control : kControls) {
        MakeControl(control, &dialog)
            ->setGeometry(toPixelsX(control.x), toPixelsY(control.y), toPixelsX(control.cx),
                          toPixelsY(control.cy));
    }
    // No layout manages the controls, so they would stay put if the window could be resized.
    dialog.setFixedSize(toPixelsX(288), toPixelsY(182));
    dialog.exec();
    return 0;
}
