// SPDX-License-Identifier: MIT

#include "engine/link_counting.h"

#include <pthread.h>
#include <sched.h>

#include <csignal>
#include <new>
#include <system_error>

#include "engine/count_step.h"

namespace qwell {

namespace {

// A few hundred microseconds of counting here, and about a hundred
// kilobytes of text: rare enough that handing on costs nothing, often
// enough that neither thread waits long for the other.
constexpr std::size_t BATCH_STEPS = 16384;

bool hasSecondCore() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#elif defined(__linux__)
  // The cores this process may run on, which a container or taskset may
  // have narrowed to fewer than the machine has.
  cpu_set_t cores;
  if (::sched_getaffinity(0, sizeof cores, &cores) == 0) return CPU_COUNT(&cores) >= 2;
  return std::thread::hardware_concurrency() >= 2;
#else
  return std::thread::hardware_concurrency() >= 2;
#endif
}

}  // namespace

LinkCounting::Plan LinkCounting::planForThisMachine() {
  return {hasSecondCore(), BATCH_STEPS};
}

LinkCounting::LinkCounting(Dictionary& dictionary, LearningTally* tally, Plan plan)
    : dictionary_(dictionary), tally_(tally), plan_(plan) {
  // Left unset: a step is written before it is read. Where the memory for
  // a worker's batches is not to be had, the counting stays on this thread.
  try {
    storage_.reset(new Step[(plan_.worker ? RING_SIZE : 1) * plan_.batchSteps]);
  } catch (const std::bad_alloc&) {
    if (!plan_.worker) throw;
    plan_.worker = false;
    storage_.reset(new Step[plan_.batchSteps]);
  }
  filling_ = batchStart(0);
}

LinkCounting::~LinkCounting() {
  settle();
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  handedOn_.notify_all();
  worker_.join();
}

void LinkCounting::startWorker() {
  // The worker takes no signal: each is handled on the threads the program
  // has, where the Dictionary is known to be whole when it acts on one.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    worker_ = std::thread(&LinkCounting::work, this);
  } catch (const std::system_error&) {
    // No thread to be had (a process limit, or none at all).
    plan_.worker = false;
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void LinkCounting::handOn() {
  // Made with the first full batch, so that a short import makes neither:
  // until then no batch has been counted, and the tables are as they were.
  // Without the memory for the places, each step's link is searched for.
  if (!placesTried_) {
    placesTried_ = true;
    try {
      places_ = std::make_unique<LinkPlaces>(dictionary_);
    } catch (const std::bad_alloc&) {
    }
  }
  if (plan_.worker && !worker_.joinable()) startWorker();
  if (!worker_.joinable()) {
    // Only the first batch's room is used.
    countBatch({filling_, filled_});
    filled_ = 0;
    return;
  }
  {
    std::unique_lock lock(mutex_);
    sizes_[fillingNumber_ % RING_SIZE] = filled_;
    handedOnCount_ = ++fillingNumber_;
    handedOn_.notify_all();
    // The room to fill next is the batch's handed on RING_SIZE batches ago.
    if (fillingNumber_ >= RING_SIZE) waitUntilCounted(fillingNumber_ - RING_SIZE + 1, lock);
  }
  filling_ = batchStart(fillingNumber_);
  filled_ = 0;
}

void LinkCounting::settle() {
  // A short import's steps are counted by searching their tables.
  if (filled_ > 0 && !placesTried_) {
    countSteps({filling_, filled_});
    filled_ = 0;
  }
  if (filled_ > 0) handOn();
  if (worker_.joinable()) {
    std::unique_lock lock(mutex_);
    waitUntilCounted(handedOnCount_, lock);
  }
  dictionary_.markTablesWritten(counted_.written);
  if (tally_ != nullptr) {
    tally_->countsHeld += counted_.countsHeld;
    tally_->linksLeftOut += counted_.linksLeftOut;
  }
  counted_ = {};
}

void LinkCounting::waitUntilCounted(std::uint64_t batches, std::unique_lock<std::mutex>& lock) {
  countedOne_.wait(lock, [&] { return countedCount_ >= batches; });
}

void LinkCounting::work() {
  for (std::uint64_t next = 0;; ++next) {
    std::size_t size = 0;
    {
      std::unique_lock lock(mutex_);
      handedOn_.wait(lock, [&] { return handedOnCount_ > next || ending_; });
      // The worker ends only once every batch handed on is counted.
      if (handedOnCount_ <= next) return;
      size = sizes_[next % RING_SIZE];
    }
    countBatch({batchStart(next), size});
    {
      std::lock_guard lock(mutex_);
      countedCount_ = next + 1;
    }
    countedOne_.notify_all();
  }
}

void LinkCounting::countBatch(std::span<const Step> steps) {
  if (places_) {
    countStepsInPlace(steps);
  } else {
    countSteps(steps);
  }
}

template <typename CountOne>
void LinkCounting::countEach(std::span<const Step> steps, CountOne countOne) {
  // Counted here, not in counted_, which the writes to the tables might
  // reach for all the compiler knows.
  std::uint64_t held = 0, leftOut = 0;
  Dictionary::SlotSet written{};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const LinkOutcome outcome = countOne(i);
    held += outcome == LinkOutcome::Held;
    leftOut += outcome == LinkOutcome::LeftOut;
    Dictionary::addSlot(written, steps[i].from);
  }
  counted_.countsHeld += held;
  counted_.linksLeftOut += leftOut;
  for (std::size_t i = 0; i < written.size(); ++i) counted_.written[i] |= written[i];
}

void LinkCounting::countSteps(std::span<const Step> steps) {
  LinkTable* tables = dictionary_.tablesForCounting();
  countEach(steps, [&](std::size_t i) {
    // The table of a step a few ahead, on its way while this one is counted.
    if (i + 8 < steps.size()) __builtin_prefetch(&tables[steps[i + 8].from]);
    return countStep(tables[steps[i].from], steps[i].to);
  });
}

void LinkCounting::countStepsInPlace(std::span<const Step> steps) {
  LinkTable* tables = dictionary_.tablesForCounting();
  LinkPlaces& places = *places_;
  countEach(steps, [&](std::size_t i) {
    // What a step a few ahead reads, on its way while this one is counted.
    if (i + 16 < steps.size()) {
      const Step ahead = steps[i + 16];
      __builtin_prefetch(&places.at(ahead.from, ahead.to));
      __builtin_prefetch(&tables[ahead.from]);
    }
    const Step step = steps[i];
    LinkTable& table = tables[step.from];
    std::uint8_t& place = places.at(step.from, step.to);
    const LinkOutcome outcome = countStepAt(table, place, step.to);
    if (outcome == LinkOutcome::Added) place = std::uint8_t(table.linkCount());
    return outcome;
  });
}

}  // namespace qwell
