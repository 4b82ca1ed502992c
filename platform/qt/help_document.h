// The help window's document, built from the help model's HTML (help/html.h)
// and its decoded pictures. It answers every resource request itself, so
// that nothing is ever opened: a picture shows only when it is one of the
// model's.
#pragma once

#include <QImage>
#include <QTextDocument>
#include <vector>

#include "platform/help/model.h"

namespace ampliq::platform {

class HelpDocument : public QTextDocument {
  public:
    using QTextDocument::QTextDocument;

    // The model's pictures decoded as PNG, each checked to have the size its
    // header gave the model; one that does not shows as nothing.
    void SetPictures(const HelpModel& model);
    void SetPictures(const HelpDocument& from) { m_pictures = from.m_pictures; }

  protected:
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    std::vector<QImage> m_pictures;
};

}  // namespace ampliq::platform
