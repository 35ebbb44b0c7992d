#pragma once

#include "CppLock.h"

#include <set>
#include <utility>
#include <vector>

namespace qm::audioprocessor
{
/** Told of every change of an ObservableVector, while the vector's lock is held. */
template <typename T>
class IVectorObserver
{
public:
    virtual ~IVectorObserver() = default;
    virtual void vectorDestroyed() = 0;
    virtual void willInsert (int index, T element) = 0;
    virtual void didSet (int index, T element) = 0;
    virtual void didInsert (int index, T element) = 0;
    virtual void didRemove (int index, T element) = 0;
    virtual void didSwap (int index1, int index2) = 0;
};

/** The observers of one vector. They are not owned; each is told when the vector goes away. */
template <typename T>
class Observable
{
public:
    Observable() = default;
    virtual ~Observable()
    {
        for (auto* observer : observers)
            observer->vectorDestroyed();
    }

    Observable (const Observable&) = delete;
    Observable& operator= (const Observable&) = delete;

    void addObserver (IVectorObserver<T>* observer) { observers.insert (observer); }
    void removeObserver (IVectorObserver<T>* observer) { observers.erase (observer); }

protected:
    template <typename Notify>
    void notifyObservers (Notify&& notify)
    {
        for (auto* observer : observers)
            notify (*observer);
    }

private:
    std::set<IVectorObserver<T>*> observers;
};

/** An ordered list of elements it does not own, changed under its own lock. No operation checks its
    index: callers keep indexes in 0..size()-1 (0..size() for insert).

    Threads: control threads. The changes serialise on the lock; size and at take none. */
template <typename T>
class ObservableVector : public Observable<T>
{
public:
    ObservableVector() = default;
    ~ObservableVector() override = default;

    /** Replaces the element at index. */
    virtual void set (int index, T element)
    {
        ScopeLock hold (&lock);
        elements[static_cast<size_t> (index)] = element;
        elementsChanged (elements);
        this->notifyObservers ([&] (IVectorObserver<T>& o) { o.didSet (index, element); });
    }

    /** Inserts before position index; index == size() appends. */
    virtual void insert (int index, T element)
    {
        ScopeLock hold (&lock);
        this->notifyObservers ([&] (IVectorObserver<T>& o) { o.willInsert (index, element); });
        elements.insert (elements.begin() + index, element);
        elementsChanged (elements);
        this->notifyObservers ([&] (IVectorObserver<T>& o) { o.didInsert (index, element); });
    }

    /** Takes the element out of the list; the element itself is left alone. */
    virtual void remove (int index)
    {
        ScopeLock hold (&lock);
        T removed = elements[static_cast<size_t> (index)];
        elements.erase (elements.begin() + index);
        elementsChanged (elements);
        this->notifyObservers ([&] (IVectorObserver<T>& o) { o.didRemove (index, removed); });
    }

    /** Exchanges two elements; equal indexes change nothing and take no lock. */
    virtual void swap (int index1, int index2)
    {
        if (index1 == index2)
            return;
        ScopeLock hold (&lock);
        std::swap (elements[static_cast<size_t> (index1)], elements[static_cast<size_t> (index2)]);
        elementsChanged (elements);
        this->notifyObservers ([&] (IVectorObserver<T>& o) { o.didSwap (index1, index2); });
    }

    int size() const { return static_cast<int> (elements.size()); }
    /** Read-only: every change goes through the operations above, so that elementsChanged sees it. */
    const T& at (int index) const { return elements[static_cast<size_t> (index)]; }

    /** The lock every change holds, also while the observers are told. */
    CppLock& getLock() { return lock; }

protected:
    /** Under the lock, after every change and before the observers hear of it: the new list. */
    virtual void elementsChanged (const std::vector<T>& newElements) {}

private:
    CppLock lock;
    std::vector<T> elements;
};
} // namespace qm::audioprocessor
