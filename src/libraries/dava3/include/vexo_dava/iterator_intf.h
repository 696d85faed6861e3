// A read-only range of plain records passed across interfaces by value, as
// the pointers to its first and one past its last record. The array belongs
// to whoever made the range and must outlive it.
#ifndef VEXO_DAVA_ITERATOR_INTF_H
#define VEXO_DAVA_ITERATOR_INTF_H

namespace vexo
{
namespace dava
{
namespace ant
{

/// Iterator kind of a range over a contiguous array: plain pointers.
struct pointer_iterator
{
};

namespace detail
{

template <typename T, typename IteratorType>
struct iterator_adapter_types;

template <typename T>
struct iterator_adapter_types<T, pointer_iterator>
{
    typedef T* iterator;
    typedef T* const_iterator;
};

} // namespace detail

/// Two iterators, nothing else: no copy of the records, no validation.
template <typename T, typename IteratorType>
class iterator_adapter
{
public:
    typedef T value_type;
    typedef iterator_adapter<T, IteratorType> self_type;
    typedef typename detail::iterator_adapter_types<T, IteratorType>::iterator iterator;
    typedef typename detail::iterator_adapter_types<T, IteratorType>::const_iterator const_iterator;

    static self_type create(iterator i_oBegin, iterator i_oEnd)
    {
        self_type oRange;
        oRange.m_oBegin = i_oBegin;
        oRange.m_oEnd = i_oEnd;
        return oRange;
    }

    iterator begin() const
    {
        return m_oBegin;
    }

    iterator end() const
    {
        return m_oEnd;
    }

    const_iterator cbegin() const
    {
        return m_oBegin;
    }

    const_iterator cend() const
    {
        return m_oEnd;
    }

private:
    iterator m_oBegin{};
    iterator m_oEnd{};
};

} // namespace ant
} // namespace dava
} // namespace vexo

#endif // VEXO_DAVA_ITERATOR_INTF_H
