// The help window's text as a screen reader meets it: a document with its
// name, its text and each run's attributes (superscripts and subscripts
// among them), and each link a child of its own, named by its text, that
// follows the link when pressed. Qt would offer a nameless label with no
// links. Private to platform/.
#pragma once

class QTextBrowser;

namespace ampliq::platform {

// Gives `browser` that accessible interface; its anchorClicked signal is
// what a link's press emits.
void MakeAccessibleHelpText(QTextBrowser* browser);

}  // namespace ampliq::platform
