// The help tests' fixture: help files written to a temporary folder, and the
// help window as a reader sees it.
#pragma once

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextBrowser>

#include "platform/qt/help_viewer.h"
#include "platform_fixture.h"

namespace ampliq::testing {

// A help file with contents at the top and topics far apart, so that showing
// one means scrolling.
inline QByteArray HelpDocument(const QString& extra = {}) {
    QString html = "<html><head><title>Probe Help</title></head><body><h1>Contents</h1>";
    for (int i = 0; i < 60; ++i) html += QString("<p>Contents line %1.</p>").arg(i);
    for (int topic : {131072 + kProbeDialog, 131072 + kDefaultDialog, 131174}) {
        html += QString("<h2><a name=\"%1\">Topic %1</a></h2>").arg(topic);
        for (int i = 0; i < 80; ++i)
            html += QString("<p>Text %1 of topic %2.</p>").arg(i).arg(topic);
    }
    html += extra + "</body></html>";
    return html.toUtf8();
}

// A red picture, as a PNG file holds it.
inline QByteArray Png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class HelpFilesTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static QTextBrowser* Browser() {
        return platform::HelpWindow() != nullptr
                   ? platform::HelpWindow()->findChild<QTextBrowser*>()
                   : nullptr;
    }

    static platform::HelpViewer* Viewer() {
        return dynamic_cast<platform::HelpViewer*>(platform::HelpWindow());
    }

    // What printing the topic shown gives: a PDF document's bytes.
    static QByteArray PrintTopicToPdf() {
        QTemporaryFile pdf;
        if (!pdf.open()) return {};
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf.fileName());
        Viewer()->PrintTopic(&printer);
        QFile printed(pdf.fileName());
        return printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
    }

    // The topic at the top of the help window, as the reader sees it.
    static QString TopicShown() {
        QTextBrowser* browser = Browser();
        if (browser == nullptr || !platform::HelpWindow()->isVisible()) return "no help window";
        QTextBlock block = browser->cursorForPosition(QPoint(4, 4)).block();
        for (; block.isValid(); block = block.previous()) {
            if (block.text().startsWith("Topic")) return block.text();
        }
        return "top";
    }

    QTemporaryDir dir;
};

}  // namespace ampliq::testing
