// Qt's own texts that its Japanese catalogue leaves in English (the print dialog's page ranges and
// double-sided printing, the file dialog's drive and folder kinds), given in Japanese by a
// catalogue of the program's own.
#pragma once

#include <QTranslator>

namespace trelvo2::app {

class MissingQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace trelvo2::app
