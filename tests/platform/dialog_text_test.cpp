// Texts across the interface: GetDlgItemText's capacity and termination,
// ISO 8859-1 both ways, static texts with and without mnemonic prefixes,
// strings from the resources, and what a screen reader and a tooltip say.
#include <QLabel>
#include <QLineEdit>

#include "platform/control_hints.h"
#include "platform_fixture.h"

namespace ampliq::testing {
namespace {

using namespace platform;

using DialogTextTest = PlatformTest;

// shown is Unicode and read is single bytes, so each row states the conversion as well as the cut.
// The length of read is also the expected return value, which leaves out the terminator.
struct ReadCase {
    const char* name;
    QString shown;  // what the control holds
    int capacity;
    std::string read;  // the bytes GetDlgItemText gives
};

TEST_F(DialogTextTest, GetDlgItemTextCopiesAtMostCapacityMinusOneAndTerminates) {
    // The emoji takes two QChars but gives a single "?", so the conversion has to go by whole
    // characters and not by 16-bit units. In the last row a capacity of 3 leaves room for two of
    // the three "?" and the terminator.
    const ReadCase cases[] = {
        {"empty", "", 20, ""},
        {"short", "12345", 20, "12345"},
        {"nineteen of twenty-five", "1234567890123456789012345", 20, "1234567890123456789"},
        {"exactly capacity - 1", "abc", 4, "abc"},
        {"one too long", "abcd", 4, "abc"},
        {"capacity one", "abc", 1, ""},
        {"Latin-1 letter", QString::fromUtf8("caf\u00e9"), 20, "caf\xe9"},
        {"last Latin-1 character", QString(QChar(0xFF)), 20, "\xff"},
        {"first outside", QString(QChar(0x100)), 20, "?"},
        {"euro sign", QString::fromUtf8("1\u20ac"), 20, "1?"},
        {"outside the 16-bit range is one ?", QString::fromUtf8("a\U0001F600b"), 20, "a?b"},
        {"? counts toward the capacity", QString::fromUtf8("\u20ac\u20ac\u20ac"), 3, "??"},
    };
    ProbeDlg dlg;
    // The lambda runs while the dialog is open, the only time its controls exist. The Escape
    // posted at its end closes the dialog, so every path through the lambda has to reach it.
    RunModal(dlg, [&](QWidget&) {
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        for (const ReadCase& c : cases) {
            SCOPED_TRACE(c.name);
            edit->setText(c.shown);
            // Larger than the greatest capacity in the table, 20, so that the byte just past the
            // capacity can still be read.
            char buffer[32];
            // Refilled for every case, so no terminator or text from the case before can make a
            // check pass.
            std::fill(std::begin(buffer), std::end(buffer), '#');
            const int copied = dlg.GetDlgItemText(kFirstEdit, buffer, c.capacity);
            EXPECT_EQ(copied, static_cast<int>(c.read.size()));
            EXPECT_EQ(std::string(buffer), c.read);
            // With "abcd" and a capacity of 4, the bytes 0 to 3 hold "abc" and the terminator, and
            // byte 4 must still be '#'.
            EXPECT_EQ(buffer[c.capacity], '#') << "nothing written past the capacity";
        }
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogTextTest, GetDlgItemTextEdges) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        static_cast<QLineEdit*>(Item(dlg, kFirstEdit))->setText("abc");
        char buffer[4] = {'#', '#', '#', '#'};
        // This has to come first, while the buffer is still untouched: the call with an unknown id
        // further down writes a terminator into it.
        EXPECT_EQ(dlg.GetDlgItemText(kFirstEdit, buffer, 0), 0);
        EXPECT_EQ(buffer[0], '#') << "capacity 0 writes nothing";
        EXPECT_EQ(dlg.GetDlgItemText(kFirstEdit, nullptr, 4), 0);
        EXPECT_EQ(dlg.GetDlgItemText(4711, buffer, 4), 0) << "no such control";
        EXPECT_EQ(buffer[0], '\0');
        PostKey(Qt::Key_Escape);
    });
    // RunModal has returned, so the dialog object lives on without its window. The call still
    // leaves an empty, terminated string.
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(dlg.GetDlgItemText(kFirstEdit, buffer, 4), 0) << "no window";
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(DialogTextTest, SetDlgItemTextReplacesTheWholeTextAsLatin1) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        auto* edit = static_cast<QLineEdit*>(Item(dlg, kFirstEdit));
        edit->setText("old text");
        dlg.SetDlgItemText(kFirstEdit, "2.2000E+03");
        EXPECT_EQ(edit->text(), "2.2000E+03");
        // The hex escapes end where they should because V and t are no hex digits.
        dlg.SetDlgItemText(kFirstEdit, "\xb5V \xe9t\xe9");
        EXPECT_EQ(edit->text(), QString::fromUtf8("\u00b5V \u00e9t\u00e9"));
        dlg.SetDlgItemText(kFirstEdit, "");
        EXPECT_EQ(edit->text(), "");
        // Puts a text in again, since the field is already empty and the null pointer would
        // otherwise have nothing to clear.
        edit->setText("x");
        dlg.SetDlgItemText(kFirstEdit, nullptr);
        EXPECT_EQ(edit->text(), "");
        // Nothing to compare: the call only has to return without harm.
        dlg.SetDlgItemText(4711, "no such control");

        // Every single-byte character survives the round trip.
        std::string all;
        // Starts at 1 because a zero byte would end the C string, which leaves 255 characters.
        for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
        dlg.SetDlgItemText(kFirstEdit, all.c_str());
        // Room for the 255 characters and the terminator, with some to spare, so the capacity cuts
        // nothing off.
        std::string back(300, '#');
        EXPECT_EQ(dlg.GetDlgItemText(kFirstEdit, back.data(), 300), 255);
        EXPECT_EQ(back.substr(0, 255), all);
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogTextTest, StaticTextsShowMnemonicsStrippedUnlessNoPrefix) {
    ProbeDlg dlg(kDefaultDialog);
    RunModal(dlg, [&](QWidget& window) {
        QStringList shown;
        for (auto* label : window.findChildren<QLabel*>()) {
            // Labels without text are left out of the comparison, which is by order as well as by
            // content.
            if (!label->text().isEmpty()) shown << label->text();
        }
        EXPECT_EQ(shown, (QStringList{"Fish & Chips", "Name & number"}));
        EXPECT_EQ(static_cast<QLineEdit*>(Item(dlg, kDefaultEdit))->text(), "preset");
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogTextTest, WindowTextIsTheCaption) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "Probe");
        char buffer[16];
        EXPECT_EQ(dlg.GetWindowText(buffer, 16), 5);
        EXPECT_STREQ(buffer, "Probe");
        // Split in two because b and e are hex digits: in one literal the escape would run on and
        // take them in.
        dlg.SetWindowText(
            "Pr\xf6"
            "be");
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Pr\u00f6be"));
        PostKey(Qt::Key_Escape);
    });
}

TEST_F(DialogTextTest, LoadStringGivesLatin1OrEmpty) {
    // LoadString leaves the ampersand in the text, and it needs no dialog.
    EXPECT_EQ(LoadString(kMenuText), "&About Probe...");
    // UTF-8 in the resources; characters outside ISO 8859-1 become "?".
    EXPECT_EQ(LoadString(kAccentedText), "Caf\xe9 ? ?");
    EXPECT_EQ(LoadString(4711), "");
}

TEST_F(DialogTextTest, HintsReachScreenReadersAndTooltipsAsLatin1) {
    ProbeDlg dlg;
    RunModal(dlg, [&](QWidget&) {
        QWidget* edit = Item(dlg, kFirstEdit);
        // The three texts go to the accessible name, the accessible description and the tooltip,
        // in that order.
        SetDlgItemHints(dlg, kFirstEdit, "Vin", "p-p", "peak-to-peak volts; U = \xb5");
        EXPECT_EQ(edit->accessibleName(), "Vin");
        EXPECT_EQ(edit->accessibleDescription(), "p-p");
        EXPECT_EQ(edit->toolTip(), QString::fromUtf8("peak-to-peak volts; U = \u00b5"));
        // An empty text leaves that property alone; an unknown control is ignored.
        SetDlgItemHints(dlg, kFirstEdit, "", "", "new tip");
        EXPECT_EQ(edit->accessibleName(), "Vin");
        EXPECT_EQ(edit->toolTip(), "new tip");
        SetDlgItemHints(dlg, 4711, "x", "y", "z");
        PostKey(Qt::Key_Escape);
    });
}

}  // namespace
}  // namespace ampliq::testing
