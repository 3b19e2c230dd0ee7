#pragma once

#include <QString>
#include <vector>

namespace engine {

// One thing found wrong in a quiz folder. An error keeps the quiz from starting or from
// working as the teacher meant it; a warning is worth a look but the quiz works.
struct Finding {
    enum class Severity { Error, Warning };
    Severity severity;
    QString text;
};

// Checks body.txt, slepamapa.bmp and cela.bmp in the folder, reading body.txt with the
// quiz's own reader and testing clicks with the quiz's own hit test.
std::vector<Finding> checkFolder(const QString& folder);

// "CHYBA: ..." or "VAROVANIE: ...".
QString formatFinding(const Finding& finding);
// The closing line: how many errors and warnings.
QString summary(const std::vector<Finding>& findings);
bool hasErrors(const std::vector<Finding>& findings);

} // namespace engine
