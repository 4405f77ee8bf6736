/*
 * Takes a treatment from its text to a game started on the test's session, and throws with the
 * collected messages if the import or the check fails.
 */
#include "tests/client/lab/test_lab.h"

#include <memory>
#include <stdexcept>

#include "editor/checks/treatment_check.h"
#include "foundation/text/text.h"
#include "plotquest/text_format/document_text.h"
#include "server/run/treatment_run.h"

namespace murvel::test {

void TestLab::Play(std::string_view treatment) {
    const AppScope scope(app);
    Settle();
    const std::shared_ptr<CPGXGameParam> imported = ImportDocumentText(treatment).treatment;
    // The null test must stay first, because the check dereferences the treatment.
    if (CLevelCounter path; !imported || !CheckTreatment(*imported, session->Programs(), path)) {
        throw std::invalid_argument("The treatment is faulty: " + Join(TakeMessages(), "\n"));
    }
    Start(std::make_shared<CPGXGame>(*session, imported));
}

}  // namespace murvel::test
