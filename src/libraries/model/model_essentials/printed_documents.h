// While a model tree is written to JSON on a thread, the Serialize of each
// element keeps the document it printed, and the parent that reads the text
// back takes that document instead of parsing the text again. A document is
// taken only for a text equal to the one printed from it, so a text that an
// override changed (or made itself) is parsed as before.
#ifndef VEXOMODEL_MODEL_ESSENTIALS_PRINTED_DOCUMENTS_H
#define VEXOMODEL_MODEL_ESSENTIALS_PRINTED_DOCUMENTS_H

#include <vexo_util/core/types.h>

#include <nlohmann/json.hpp>

#include <string>

namespace vexo
{
namespace model
{
namespace iron
{
namespace detail
{

/// Documents are kept on this thread while a scope lives; scopes nest, and
/// the last one to end drops what is still kept.
class cPrintedDocumentScope
{
public:
    cPrintedDocumentScope();
    ~cPrintedDocumentScope();
    cPrintedDocumentScope(const cPrintedDocumentScope&) = delete;
    cPrintedDocumentScope& operator=(const cPrintedDocumentScope&) = delete;
};

/// cSerializationHelpers::Print of @p oDocument, which is kept (replacing the
/// one kept before) while a scope lives on this thread.
std::string PrintAndKeep(nlohmann::json&& oDocument);

/// Moves the kept document into @p oDocument when @p strText is the text
/// printed from it; false, and nothing changed, otherwise.
tBool TakePrinted(const std::string& strText, nlohmann::json& oDocument);

} // namespace detail
} // namespace iron
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_ESSENTIALS_PRINTED_DOCUMENTS_H
