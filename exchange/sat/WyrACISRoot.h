#pragma once
// The root of one conversion: it holds the first body; the bodies form a chain through their
// next-body links. Nothing links back to the root, and it writes no record.
#include <unordered_set>

#include "WyrACISEntity.h"

class WyrACISBody;

class WyrACISRoot : public WyrACISEntity {
 public:
  int Write(WyrSATWriter& writer) const override;
  int TypeRank() const override { return 100; }
  void SetFirstBody(WyrACISBody* body);
  WyrACISBody* GetFirstBody() const;
  // Appends the body at the end of the body chain.
  void AppendBody(WyrACISBody* body);
  // Bodies reachable from the root through the first body and the next-body links.
  int GetBodyCount() const;

 private:
  // The chain as last seen by AppendBody, so that appending many bodies does not walk the chain
  // each time. It is read again from the links whenever the first body is not the one it began with.
  void FollowChainFrom(WyrACISBody* body);
  const WyrACISBody* m_chainFirst = nullptr;
  WyrACISBody* m_chainLast = nullptr;
  std::unordered_set<const WyrACISBody*> m_chainBodies;
};
