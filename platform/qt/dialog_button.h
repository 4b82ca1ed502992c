// A dialog's push button on Qt. The dialog manager, not Qt, decides which
// button is the default one; this button only wears the look it is given.
// Private to platform/.
#pragma once

#include <QPushButton>

namespace ampliq::platform {

class DialogButton : public QPushButton {
  public:
    DialogButton(const QString& text, QWidget* parent);

    // The heavy border of the button that Enter would press.
    void SetDefaultLook(bool on);
    bool HasDefaultLook() const { return m_defaultLook; }

  protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void paintEvent(QPaintEvent* event) override;

  private:
    bool m_defaultLook = false;
};

}  // namespace ampliq::platform
