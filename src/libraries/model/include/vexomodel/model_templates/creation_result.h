// The creation results of the XML-backed child lists. A list's Create
// appends the new element and its model at once and hands out a result; the
// caller fills the model in through it and lets it go. Releasing the result
// publishes the child: the model is registered with its repository (event
// EVENT_RegisteredModel) and then the creating list is marked dirty.
//
//   {
//       std::shared_ptr<ICreationResult<IIncludeModel>> pResult = pIncludes->Create();
//       pResult->GetCreateObject()->SetName("common");
//   } // registered here
//
// cCreationResult is the element list's result (it marks the list dirty);
// cModelCreationResult wraps it for the named list (it registers the model).
#ifndef VEXOMODEL_MODEL_TEMPLATES_CREATION_RESULT_H
#define VEXOMODEL_MODEL_TEMPLATES_CREATION_RESULT_H

#include <vexomodel/model_essentials/model_intf.h>
#include <vexomodel/model_essentials/model_repository_intf.h>
#include <vexomodel/model_templates/creation_result_intf.h>

#include <memory>

namespace vexo
{
namespace model
{
namespace ant
{

template <typename X, typename I>
class cWrapperObjectList;

template <typename I>
class cCreationResult final : public virtual ICreationResult<I>
{
public:
    /**
     * @p pModel is the new child (the result becomes a second owner), @p pList
     * the creating list, not owned. A list that dies while its results are
     * still out cuts them off first, so a result kept beyond its list marks
     * nothing.
     */
    cCreationResult(std::shared_ptr<I>& pModel, IModel* pList) : m_pModel(pModel), m_pList(pList) {}

    ~cCreationResult()
    {
        if (m_pList)
        {
            m_pList->Dirty();
        }
        m_pModel.reset();
    }

    cCreationResult(const cCreationResult&) = delete;
    cCreationResult& operator=(const cCreationResult&) = delete;

    std::shared_ptr<IModel> GetCreateModel() override
    {
        return m_pModel;
    }

    std::shared_ptr<I> GetCreateObject() override
    {
        return m_pModel;
    }

private:
    template <typename, typename>
    friend class cWrapperObjectList;

    std::shared_ptr<I> m_pModel;
    IModel* m_pList;
};

template <typename I>
class cModelCreationResult final : public virtual ICreationResult<I>
{
public:
    explicit cModelCreationResult(const std::shared_ptr<ICreationResult<I>>& pResult) : m_pResult(pResult) {}

    /// Registers the model with the repository that it reaches, then lets
    /// the wrapped result mark the list. Nothing leaves: a sink that throws
    /// is not heard.
    ~cModelCreationResult()
    {
        try
        {
            std::shared_ptr<IModelRepository> pRepository;
            {
                const std::shared_ptr<IModel> pModel = m_pResult->GetCreateObject();
                if (pModel)
                {
                    pRepository = pModel->GetRepository().lock();
                }
            }
            if (pRepository)
            {
                pRepository->RegisterModel(m_pResult->GetCreateObject());
            }
        }
        catch (...)
        {
        }
        m_pResult.reset();
    }

    cModelCreationResult(const cModelCreationResult&) = delete;
    cModelCreationResult& operator=(const cModelCreationResult&) = delete;

    std::shared_ptr<IModel> GetCreateModel() override
    {
        return m_pResult->GetCreateObject();
    }

    std::shared_ptr<I> GetCreateObject() override
    {
        return m_pResult->GetCreateObject();
    }

private:
    std::shared_ptr<ICreationResult<I>> m_pResult;
};

} // namespace ant
} // namespace model
} // namespace vexo

#endif // VEXOMODEL_MODEL_TEMPLATES_CREATION_RESULT_H
