#pragma once
// Every allocation the benchmark program has made so far (the program's counting operator new lives in
// TweenBench.cpp), so a benchmark can report how many its loop made.

namespace bench {

long AllocationCount();

}  // namespace bench
