// cRejectionHelper makes the validation entries of one reject type about one
// element: the name is the code, a blank and the element's object path; the
// entry goes into the element's own protocol, fetched on the first rejection
// and kept for the later ones. Made on the stack of one Validate call:
//
//   cRejectionHelper oErrors(IValidationElementModel::RT_Error, oModel);
//   oErrors.RejectInto(oProtocol, "SUBGRAPH_LOOP", "Subgraph loop detected for Subgraph '%s' in Graph '%s'.",
//                      strSubgraph.c_str(), strGraph.c_str());
//
// An element that is not validateable has no protocol of its own: then
// CreateRejection gives an empty entry, and RejectInto records the entry in
// the given protocol alone, so no finding is lost.
#ifndef VEXOMODELVALIDATION_REJECTION_HELPER_H
#define VEXOMODELVALIDATION_REJECTION_HELPER_H

#include <vexomodelcommand/command_domain.h>

#include <vexomodel.h>

#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace validation
{

class cRejectionHelper
{
public:
    typedef IValidationElementModel::tRejectType tRejectType;

    /// Entries of @p eRejectType about @p oModel; no protocol fetched yet.
    cRejectionHelper(tRejectType eRejectType, IModel& oModel);
    virtual ~cRejectionHelper();

    cRejectionHelper(const cRejectionHelper&) = delete;
    cRejectionHelper& operator=(const cRejectionHelper&) = delete;

    /// An entry in the element's own protocol with the description
    /// @p strFormat filled printf-style; empty when the element has none.
    template <typename... ARGS>
    std::shared_ptr<IValidationElementModel> CreateRejection(const tChar* strCode, const tChar* strFormat,
                                                             const ARGS&... oArgs)
    {
        return Record(strCode, format_string(strFormat, oArgs...));
    }

    /// The same with @p strText as it stands (a '%' is not interpreted).
    std::shared_ptr<IValidationElementModel> CreateRejection(const tChar* strCode, const tChar* strText);

    /// CreateRejection and a copy of the entry in @p oProtocol; without an
    /// own protocol the entry is made in @p oProtocol only. The entry of
    /// @p oProtocol is returned.
    template <typename... ARGS>
    std::shared_ptr<IValidationElementModel> RejectInto(IValidationProtocolModel& oProtocol, const tChar* strCode,
                                                        const tChar* strFormat, const ARGS&... oArgs)
    {
        return Copy(oProtocol, strCode, format_string(strFormat, oArgs...));
    }

    /// The same with @p strText as it stands.
    std::shared_ptr<IValidationElementModel> RejectInto(IValidationProtocolModel& oProtocol, const tChar* strCode,
                                                        const tChar* strText);

private:
    std::shared_ptr<IValidationElementModel> Record(const tChar* strCode, const std::string& strDescription);
    std::shared_ptr<IValidationElementModel> Copy(IValidationProtocolModel& oProtocol, const tChar* strCode,
                                                  const std::string& strDescription);

    tRejectType m_eRejectType;
    std::shared_ptr<IValidationProtocolModel> m_pProtocol;
    IModel& m_oModel;
};

} // namespace validation
} // namespace model
} // namespace vexo

#endif // VEXOMODELVALIDATION_REJECTION_HELPER_H
