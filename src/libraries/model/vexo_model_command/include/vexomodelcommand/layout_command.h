// The commands that change positions in the layout file: cLayoutCommand
// finds its layout set again by path and lets the derived command change
// it, cMoveLayoutCommand places one layout set, cMoveAllSelectedCommand
// shifts every selected element and notice of a graph.
//
//   pManager->ExecuteCommand(std::make_shared<cMoveLayoutCommand>(pFilter->GetLayoutProperties(), 30, 40),
//                            pOptions, true);
//   pManager->ExecuteCommand(std::make_shared<cMoveAllSelectedCommand>(pGraph, 5, -5), pOptions, true);
#ifndef VEXOMODELCOMMAND_LAYOUT_COMMAND_H
#define VEXOMODELCOMMAND_LAYOUT_COMMAND_H

#include <vexoxmlbinding/vexoxsdgraph/model/contains_layout_model_intf.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>

#include <vexo_dava/exceptions.h>

#include <vexomodel.h>

#include <functional>
#include <memory>
#include <string>

namespace vexo
{
namespace model
{
namespace ce
{
namespace ant
{

class cLayoutCommand : public command::cModelCommand
{
public:
    /// @throw tResult as cModelCommand for an empty or unconnected set
    explicit cLayoutCommand(const std::shared_ptr<ILayoutSetModel>& pLayoutSet);

    /**
     * Changes the layout set found at the stored path and marks it dirty.
     * A gone repository, a missing object or one that is no layout set
     * change nothing (the last two logged, the last with the model tree
     * printed). ERR_NOERROR always.
     */
    tResult Redo() override;
    virtual tVoid ChangeProperties(ILayoutSetModel& oLayoutSet) = 0;

protected:
    ~cLayoutCommand() override;
};

class cMoveLayoutCommand : public cLayoutCommand
{
public:
    cMoveLayoutCommand(const std::shared_ptr<ILayoutSetModel>& pLayoutSet, tFloat64 f64X, tFloat64 f64Y);
    ~cMoveLayoutCommand() override;

    /// The boundary's x and y become the command's; width and height stay.
    tVoid ChangeProperties(ILayoutSetModel& oLayoutSet) override;
    /// "Move".
    std::string GetName() override;
    /// The name, " (", ") " and the object path.
    std::string GetDescription() override;

protected:
    tFloat64 m_f64X;
    tFloat64 m_f64Y;
};

class cMoveAllSelectedCommand : public command::cModelCommand
{
public:
    typedef std::function<tResult(const std::shared_ptr<ILayoutSetModel>&)> tLayoutSetCallback;

    /// @throw tResult as cModelCommand for an empty or unconnected model
    cMoveAllSelectedCommand(const std::shared_ptr<IModel>& pModel, tFloat64 f64XOffset, tFloat64 f64YOffset);
    ~cMoveAllSelectedCommand() override;

    /// Shifts every selected layout set of the model found at the stored
    /// path; a model no longer found changes nothing.
    /// @return the failure of a notice's shift
    tResult Redo() override;
    /// "MoveAllSelected".
    std::string GetName() override;
    /// The name, " (", ") " and the object path.
    std::string GetDescription() override;

    /**
     * Calls @p fnCallback for the selected layout sets of the grandchildren
     * of @p pModel (the elements of a graph's lists; their failures are
     * ignored), then, for a filter or streaming graph, of the notices of
     * its linked additionals.
     * @return the first failure for a notice, with this place added
     */
    static tResult ForAllSelected(const std::shared_ptr<IModel>& pModel, const tLayoutSetCallback& fnCallback);

protected:
    tFloat64 m_f64XOffset;
    tFloat64 m_f64YOffset;
};

/// @p fnCallback's result for the layout set of @p pElement when that is
/// linked and selected (a failure with this place added); else ERR_NOERROR.
template <typename T>
tResult is_selected_callback(const std::shared_ptr<T>& pElement,
                             const std::function<tResult(std::shared_ptr<ILayoutSetModel>)>& fnCallback)
{
    const std::shared_ptr<IContainsLayoutModel> pLayouted = std::dynamic_pointer_cast<IContainsLayoutModel>(pElement);
    if (!pLayouted)
    {
        return ERR_NOERROR;
    }
    const std::shared_ptr<ILayoutSetModel> pLayoutSet = pLayouted->GetLayoutProperties();
    if (pLayoutSet && pLayoutSet->GetSelected())
    {
        VEXO_DAVA_RETURN_IF_FAILED(fnCallback(pLayoutSet));
    }
    return ERR_NOERROR;
}

} // namespace ant
} // namespace ce
} // namespace model
} // namespace vexo

#endif // VEXOMODELCOMMAND_LAYOUT_COMMAND_H
