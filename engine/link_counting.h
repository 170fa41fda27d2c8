#pragma once
// SPDX-License-Identifier: MIT
// The link counting of an import, beside the reading: the thread that reads
// the text finds and adds the words and hands on each step of their chains
// (from, to) in batches; a worker thread counts the steps in the link
// tables meanwhile, in the order they came, so every table ends exactly as
// counting the steps one by one makes it. Each step's link is found from
// the places kept beside the tables (LinkPlaces), not by a search. Where no
// thread can be started, or the process has no second core to run it on,
// each batch is counted on the reading thread once it is full.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "engine/dictionary.h"
#include "engine/learning_tally.h"
#include "engine/link_places.h"

namespace qwell {

class LinkCounting {
 public:
  // Whether a worker counts, and the steps handed on at once.
  struct Plan {
    bool worker;
    std::size_t batchSteps;
  };
  // A worker where the process may run on two cores or more.
  static Plan planForThisMachine();

  // What the limits left out is added to the tally, when there is one, as
  // the steps are settled.
  LinkCounting(Dictionary& dictionary, LearningTally* tally, Plan plan = planForThisMachine());
  // Settles what is still being counted, then ends the worker.
  ~LinkCounting();
  LinkCounting(const LinkCounting&) = delete;
  LinkCounting& operator=(const LinkCounting&) = delete;

  // A step of a chain, from a word stored already to a word stored already
  // or the boundary word. While the counting lives, its steps are the only
  // change to the link tables, which its places follow: the reading thread
  // may find and add words, and change nothing else of the Dictionary.
  void add(int from, int to) {
    filling_[filled_] = {std::uint16_t(from), std::uint16_t(to)};
    if (++filled_ == plan_.batchSteps) handOn();
  }

  // Every step added is counted, the tables written are marked in the
  // Dictionary, and what the limits left out is in the tally.
  void settle();

 private:
  struct Step {
    std::uint16_t from, to;
  };
  // What counting wrote and left out since the last settle().
  struct Counted {
    Dictionary::SlotSet written{};
    std::uint64_t countsHeld = 0;
    std::uint64_t linksLeftOut = 0;
  };
  // Batches in flight: the reading thread fills one while the worker
  // counts the ones before it.
  static constexpr std::uint64_t RING_SIZE = 4;

  Step* batchStart(std::uint64_t batch) const {
    return storage_.get() + batch % RING_SIZE * plan_.batchSteps;
  }
  // Hands the batch being filled on to be counted, and starts the next.
  void handOn();
  // Starts the worker; where none can be started, the counting stays on
  // this thread.
  void startWorker();
  void work();
  // A batch handed on, its links found in places_ where there are places.
  void countBatch(std::span<const Step> steps);
  void countSteps(std::span<const Step> steps);
  // The same, each step's link found in places_.
  void countStepsInPlace(std::span<const Step> steps);
  // Counts each step with countOne(i), which counts steps[i] and says what
  // it did; what was left out and the tables written go to counted_.
  template <typename CountOne>
  void countEach(std::span<const Step> steps, CountOne countOne);
  // Waits until the worker has counted `batches` batches.
  void waitUntilCounted(std::uint64_t batches, std::unique_lock<std::mutex>& lock);

  Dictionary& dictionary_;
  LearningTally* tally_;
  Plan plan_;
  // Room for RING_SIZE batches, one after the other (one without a worker).
  std::unique_ptr<Step[]> storage_;
  // The batch being filled, its number, and the steps in it.
  Step* filling_ = nullptr;
  std::uint64_t fillingNumber_ = 0;
  std::size_t filled_ = 0;
  // The size of each batch in the ring, as it was handed on.
  std::array<std::size_t, RING_SIZE> sizes_{};
  // Written by whichever thread counts; read once that is done. The places
  // are made for the first full batch, so that a short import makes none.
  Counted counted_;
  std::unique_ptr<LinkPlaces> places_;
  bool placesTried_ = false;

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable handedOn_;
  std::condition_variable countedOne_;
  // Batches handed on, and batches the worker has counted.
  std::uint64_t handedOnCount_ = 0;
  std::uint64_t countedCount_ = 0;
  bool ending_ = false;
};

}  // namespace qwell
