/*
 * Shows an "Information" dialog that beeps on construction and puts each entry of text.lines on
 * its own label, named Line1, Line2 and so on. The fifth line can end with a link to the examples
 * page for text.example_file, and the third can be bold. Empty lines keep their labels but stay
 * hidden. An optional wrapped note and a centered OK button that accepts the dialog come last.
 */
#include "beatforge/ui/example_file_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "beatforge/import/import_messages.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

constexpr char kExamplesPage[] = "https://www.corvantis.example/examples/";

}  // namespace

ExampleFileWindow::ExampleFileWindow(const ExampleWindowText& text, QWidget* parent) : QDialog(parent) {
  setObjectName("ExampleFileWindow");
  setWindowTitle("Information");
  QApplication::beep();
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < static_cast<int>(text.lines.size()); ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QString("Line%1").arg(i + 1));
    QString line = ui::FromCp1252(text.lines[i]);
    // Index 4 is the fifth line. Its own text is HTML-escaped because the label switches to rich
    // text for the link.
    if (i == 4 && text.download_link) {
      // The example file name is percent-encoded so that spaces or other reserved characters don't
      // break the link.
      const QString url = QString(kExamplesPage) + QUrl::toPercentEncoding(ui::FromUtf8(text.example_file));
      label->setTextFormat(Qt::RichText);
      label->setOpenExternalLinks(true);
      line = line.toHtmlEscaped() + "<a href=\"" + url + "\">click here.</a>";
    } else {
      // The other lines use plain text, so any angle brackets in them show literally.
      label->setTextFormat(Qt::PlainText);
    }
    if (i == 2 && text.line3_bold) {
      QFont font = label->font();
      font.setBold(true);
      label->setFont(font);
    }
    label->setText(line);
    // Empty lines are hidden rather than skipped, which keeps each object name Line<n> tied to
    // position n.
    label->setVisible(!text.lines[i].empty());
    layout->addWidget(label);
  }
  if (text.acq_note) {
    auto* note = new QLabel(ui::FromCp1252(kAcqExportNote), this);
    note->setObjectName("AcqNote");
    note->setWordWrap(true);
    layout->addSpacing(12);
    layout->addWidget(note);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->setCenterButtons(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  setMinimumWidth(560);
}

}  // namespace vx::beatforge
