// Deletes the objects a vector of pointers points to when it goes out of
// scope, unless it was reset; the vector itself stays the caller's.
#ifndef DDL_DDLREPRESENTATION_DDLAUTOVEC_H
#define DDL_DDLREPRESENTATION_DDLAUTOVEC_H

#include <ddl/ddlrepresentation/ddl.h>

#include <vector>

namespace ddl
{

template <typename T>
class DDLAutoVec
{
public:
    explicit DDLAutoVec(std::vector<T*>* elements) { set(elements); }
    DDLAutoVec(const DDLAutoVec&) = delete;
    DDLAutoVec& operator=(const DDLAutoVec&) = delete;
    ~DDLAutoVec() { autoDelete(); }

    /// Forgets the guarded vector, then guards elements.
    void set(std::vector<T*>* elements)
    {
        reset();
        _elements = elements;
    }
    /// Forgets the guarded vector without deleting anything.
    void reset() { _elements = nullptr; }
    /// Deletes what the guarded vector points to and nulls its entries
    /// (predefined objects are kept).
    void autoDelete()
    {
        if (_elements == nullptr)
        {
            return;
        }
        for (T*& element : *_elements)
        {
            element = DDL::deleteChild(element);
        }
    }

private:
    std::vector<T*>* _elements = nullptr;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLAUTOVEC_H
