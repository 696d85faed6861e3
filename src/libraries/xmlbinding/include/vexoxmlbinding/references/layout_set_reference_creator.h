// cLayoutSetReferenceCreator gives every laid-out element its layout set in
// the package "default" of the layout file: the set named after the
// element's object path without the first name ("graphs/main/filters/F").
// Filter and streaming graphs also get their graph additional, notices a
// second set for their pointer ("<key>/pointer"). Missing sets, graph
// additionals and the package are made on demand; each new set runs the
// predefine steps once. Unlink renames an element's set after its current
// path, so its layout survives a rename.
//
// Sets and graph additionals are found through tables of the package by
// name, rebuilt whenever the layout repository is updated, cleared or
// loaded (where two sets share a name the later one is in the table).
//
//   auto pLayoutSets = std::make_shared<cLayoutSetReferenceCreator>(pLayoutRepository);
//   pLayoutSets->AddPredefine([](const std::shared_ptr<IModel>& pElement,
//                                const std::shared_ptr<ILayoutSetModel>& pSet) { ...; return tResult(); });
#ifndef VEXOXMLBINDING_REFERENCES_LAYOUT_SET_REFERENCE_CREATOR_H
#define VEXOXMLBINDING_REFERENCES_LAYOUT_SET_REFERENCE_CREATOR_H

#include <vexoxmlbinding/vexoxsdgraph/model/contains_layout_model_intf.h>
#include <vexoxmlbinding/vexoxsdlayout/model/graph_additional_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_package_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/layout_set_model.h>
#include <vexoxmlbinding/vexoxsdlayout/model/modelrepository_layout_model.h>

#include <vexomodel.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexo
{
namespace model
{
namespace ant
{

class cLayoutSetReferenceCreator final : public IReferenceCreator
{
public:
    typedef std::function<tResult(const std::shared_ptr<IModel>&, const std::shared_ptr<ILayoutSetModel>&)>
        tPredefine;

    /// Over @p pLayoutRepository (held weakly).
    explicit cLayoutSetReferenceCreator(const std::shared_ptr<cLayoutModelRepository>& pLayoutRepository);
    ~cLayoutSetReferenceCreator();

    /// True for a laid-out element.
    tBool Support(const std::shared_ptr<IModel>& pModel) override;
    /// Links the element's sets (and a graph's graph additional); without a
    /// layout file they stay empty. ERR_NOERROR.
    tResult Link(const std::shared_ptr<IModel>& pModel) override;
    /// Renames the element's sets after its current path. ERR_NOERROR.
    tResult Unlink(const std::shared_ptr<IModel>& pModel) override;

    /// Appends a step for each layout set made for an element. ERR_NOERROR.
    tResult AddPredefine(const tPredefine& fnPredefine);
    /// The set of @p strKey, made (and predefined) when missing, with
    /// @p pElement as its target; empty without a layout file.
    std::weak_ptr<ILayoutSetModel> Get(const std::string& strKey,
                                       const std::shared_ptr<IContainsLayoutModel>& pElement);
    /// The graph additional of @p strKey, made when missing; empty without
    /// a layout file.
    std::weak_ptr<IGraphAdditionalModel> GetAdditionalGraph(const std::string& strKey);
    /// The (last) package "default", made when missing; empty without a
    /// layout file.
    std::weak_ptr<ILayoutPackageModel> GetActivePackage();
    /// Refills both tables from the active package; unchanged without one.
    /// @return a failing walk of the package's lists
    tResult RecreatedLayoutSetMap();
    /// The steps in the order added; the first failure ends the run.
    tResult PreinitLayoutSets(const std::shared_ptr<IModel>& pElement,
                              const std::shared_ptr<ILayoutSetModel>& pLayoutSet);

private:
    /// The element's object path without the names of the path prefix.
    std::string KeyOf(const std::shared_ptr<IModel>& pModel) const;
    /// Renames @p pSet to @p strKey and enters it there; its old entry goes
    /// only when it maps to this set.
    tVoid Rekey(const std::shared_ptr<ILayoutSetModel>& pSet, const std::string& strKey);
    /// Per type: -1 not laid out, else 0, or 1 a notice, 2 a graph, 3 a
    /// streaming graph.
    tInt32 KindOf(const IModel& oModel);

    std::weak_ptr<cLayoutModelRepository> m_pRepository;
    cModelPath m_oPathPrefix;
    std::string m_strActivePackage;
    std::map<std::string, std::weak_ptr<ILayoutSetModel>> m_mapLayoutSets;
    std::map<std::string, std::weak_ptr<IGraphAdditionalModel>> m_mapGraphAdditionals;
    std::vector<tPredefine> m_vecPredefines;
    cDelegateEventSink<IModelRepositoryEvent> m_oRepositorySink;
    cPerTypeCache<tInt32> m_oKinds;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOXMLBINDING_REFERENCES_LAYOUT_SET_REFERENCE_CREATOR_H
