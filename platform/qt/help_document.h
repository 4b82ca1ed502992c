// The help window's document. It answers every resource request itself, so
// that nothing a help file names (images, style sheets, other files, special
// files) is ever opened: a picture shows only when embedded as a data: URL.
#pragma once

#include <QTextDocument>

namespace ampliq::platform {

class HelpDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

    // Embedded pictures larger than this are not decoded.
    static constexpr int kMaxImageSide = 2048;

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace ampliq::platform
