#!/usr/bin/env bash
# ./test and scripts/qt-windows.sh, copied into throwaway checkouts, with a
# stand-in for every long step and for the Qt for Windows build itself (the
# scripts' HALVERD_TEST_STAND_IN and HALVERD_QT_BUILD), and a throwaway Qt
# cache (HALVERD_CACHE):
#   - ./test interrupted during the native tests (Ctrl-C, TERM or HUP to its
#     process group), or failing, exits with the right status and leaves no
#     process of the Qt build running; the lock is free again, and the
#     half-made Qt it left is built again by the next run;
#   - ./test that succeeds has waited for Qt before the Windows app's step;
#   - two ./test runs started together in two checkouts: one Qt build, the
#     other run waits for it and uses it; one complete Qt in the cache;
#   - a second ./test in the same checkout waits for the first.
#   tests/cli/test_script.sh ROOT
# shellcheck disable=SC2016,SC2034,SC2317  # checks given as quoted commands
set -uo pipefail
root="$1"
work="$(mktemp -d)"
groups=()
cleanup() {
  local g
  for g in "${groups[@]}"; do kill -KILL -- "-$g" 2>/dev/null; done
  [[ -f $work/qt-pgid ]] && kill -KILL -- "-$(cat "$work/qt-pgid")" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
failed=0
ok() { echo "ok $1"; }
fail() { echo "FAIL: $1"; failed=1; }
check() {  # DESCRIPTION COMMAND...
  local what="$1"
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}
# Waits up to a minute for a condition (a command); false when it never held.
wait_for() {
  local i
  for ((i = 0; i < 1200; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
# True while a process of the group, other than a zombie, is left.
group_running() {
  ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ {n++} END {exit !n}'
}
# True while the process runs (a zombie has ended).
running() { ps -o stat= -p "$1" | grep -q '^[^Z]'; }
has_line() { grep -q -- "$2" "$1" 2>/dev/null; }
lines() { [[ -f $1 ]] && wc -l <"$1" || echo 0; }

# --- the stand-ins -------------------------------------------------------------
# A step of ./test: records its name in $STEPS; the step named by $FAIL fails
# (status 3) and the one named by $HANG runs until it is stopped, both once
# the Qt build has started. The Windows app's step records what Qt it finds.
mkdir -p "$work/bin"
cat >"$work/bin/step" <<'EOF'
#!/usr/bin/env bash
echo "$1" >>"$STEPS"
if [[ $1 == "${FAIL:-}" || $1 == "${HANG:-}" ]]; then
  until [[ -e $FAKE/qt-pgid ]]; do sleep 0.05; done
fi
if [[ $1 == "${FAIL:-}" ]]; then exit 3; fi
if [[ $1 == "${HANG:-}" ]]; then touch "$FAKE/in-$1"; exec sleep infinity; fi
if [[ $1 == windows-app ]]; then
  find "$HALVERD_CACHE" -name .complete -printf 'qt complete: %h\n' >>"$STEPS"
fi
EOF
# The Qt build: writes into the install folder at once (written-by-PID),
# starts a "compiler" that runs beside it, and holds until $FAKE/release
# exists.
cat >"$work/bin/qt-build" <<'EOF'
#!/usr/bin/env bash
prefix="$1"
echo "start $$" >>"$FAKE/qt-builds"
mkdir -p "$prefix/lib/cmake/Qt6"
echo "$$" >"$prefix/written-by-$$"
sleep infinity &
echo "$!" >"$FAKE/qt-compiler"
ps -o pgid= -p $$ | tr -d ' ' >"$FAKE/qt-pgid.new"
mv "$FAKE/qt-pgid.new" "$FAKE/qt-pgid"
until [[ -e $FAKE/release ]]; do sleep 0.05; done
kill "$!"
touch "$prefix/lib/cmake/Qt6/Qt6Config.cmake"
echo "end $$" >>"$FAKE/qt-builds"
EOF
chmod +x "$work/bin/step" "$work/bin/qt-build"

checkout() {  # NAME: a checkout with the scripts the runs need
  mkdir -p "$work/$1/scripts" "$work/$1/cmake"
  cp "$root/test" "$work/$1/"
  cp "$root/scripts/"*.sh "$work/$1/scripts/"
  cp "$root/cmake/mingw-w64-x86_64.cmake" "$work/$1/cmake/"
}
checkout A
checkout B
export FAKE="$work" HALVERD_CACHE="$work/cache" HALVERD_QT_BUILD="$work/bin/qt-build" \
  HALVERD_TEST_STAND_IN="$work/bin/step"
unset HALVERD_BUILD_DIR HALVERD_WINDOWS_BUILD FAIL HANG
fresh() {
  rm -rf "$work/cache" "$work"/qt-* "$work"/in-* "$work"/steps-* "$work/release" "$work"/*.log \
    "$work/A/build" "$work/B/build"
}
# Starts ./test of checkout $1 (A2: A again) in a process group of its own
# that takes Ctrl-C, as an interactive shell starts a command (job control;
# without it a command started with & ignores SIGINT); the variables given
# after the name go to its environment.
start() {
  local name="$1"
  shift
  set -m
  env STEPS="$work/steps-$name" "$@" "$work/${name%%[0-9]*}/test" >"$work/$name.log" 2>&1 &
  last=$!
  set +m
  groups+=("$last")
}
# Waits for a run started by start to end; its status, or 124 when it has not
# ended within a minute (it is then killed).
finish() {
  local pid="$1"
  if ! wait_for eval '! running "$pid"'; then
    kill -KILL -- "-$pid" 2>/dev/null
    wait "$pid"
    return 124
  fi
  wait "$pid"
}
qt_prefix() { find "$work/cache" -maxdepth 1 -name 'qt-*-mingw64-*' | head -n 1; }

# --- stopped, failing, interrupted -------------------------------------------
# signal (or - for none), FAIL or HANG, the step, the status ./test ends with
cases=("INT|HANG|tests|130" "TERM|HANG|tests|143" "HUP|HANG|tests|129"
       "-|FAIL|build|1" "-|FAIL|tests|3" "TERM|HANG|tsan|143")
for entry in "${cases[@]}"; do
  IFS='|' read -r signal how step expected <<<"$entry"
  what="$signal during $step"
  [[ $signal != - ]] || what="$step fails"
  fresh
  start A "$how=$step"
  if [[ $signal != - ]]; then
    wait_for test -e "$work/in-$step" || fail "$what: the step never started"
    kill -s "$signal" -- "-$last"
  fi
  finish "$last"
  status=$?
  check "$what: ./test exits with $expected (got $status)" test "$status" -eq "$expected"
  pgid="$(cat "$work/qt-pgid" 2>/dev/null)"
  if [[ -z $pgid ]]; then
    fail "$what: the Qt build never started"
    continue
  fi
  check "$what: the Qt build ran in a process group of its own" test "$pgid" != "$last"
  check "$what: no process of the Qt build is left" eval '! group_running "$pgid"'
  check "$what: Qt's \"compiler\" is gone" eval '! running "$(cat "$work/qt-compiler")"'
  check "$what: the Qt cache is not marked complete" test ! -e "$(qt_prefix)/.complete"
done

# The half-made Qt of the last run is built again; the lock is free.
touch "$work/release"
prefix="$(timeout 60 "$work/A/scripts/qt-windows.sh" 2>"$work/again.log" | tail -n 1)"
check "a half-made Qt is built again (2 builds started: $(lines "$work/qt-builds"))" \
  test "$(grep -c '^start' "$work/qt-builds")" -eq 2
check "the rebuilt Qt is complete" \
  eval '[[ -e $prefix/.complete && -e $prefix/lib/cmake/Qt6/Qt6Config.cmake ]]'
check "the stopped build's files are gone from it" \
  test "$(find "$prefix" -name 'written-by-*' | wc -l)" -eq 1
# A new name costs every machine a 45-minute build: change the configure flags
# or the toolchain file only when that is meant.
check "the Qt cache folder's name comes from the configure flags and the toolchain" \
  eval '[[ $prefix == "$work/cache/qt-6.4.2-mingw64-a2546484d57a" ]]'
"$work/A/scripts/qt-windows.sh" >/dev/null 2>"$work/again.log"
check "a complete Qt is used as it is" test "$(grep -c '^start' "$work/qt-builds")" -eq 2

# --- a run that succeeds ------------------------------------------------------
fresh
touch "$work/release"
start A
finish "$last"
status=$?
check "./test succeeds (status $status)" test "$status" -eq 0
check "every step ran, in order" \
  test "$(grep -v '^qt complete' "$work/steps-A" | tr '\n' ' ')" = "deps build tests tsan windows-core windows-app "
check "Qt was complete before the Windows app's step" has_line "$work/steps-A" "^qt complete: $(qt_prefix)\$"

# --- two runs at once -----------------------------------------------------------
fresh
start A
a=$last
start B
b=$last
wait_for test -e "$work/qt-pgid" || fail "no Qt build started"
waiting() { has_line "$work/A/build/qt-windows.log" "waiting for the build" ||
            has_line "$work/B/build/qt-windows.log" "waiting for the build"; }
check "one run's Qt waits for the other's" wait_for waiting
touch "$work/release"
finish "$a"; status_a=$?
finish "$b"; status_b=$?
check "both runs succeed ($status_a, $status_b)" test "$status_a$status_b" = 00
check "Qt was built once" test "$(grep -c '^start' "$work/qt-builds")" -eq 1
check "the cache holds one Qt, complete" \
  test "$(find "$work/cache" -maxdepth 2 -name .complete | wc -l) $(find "$work/cache" -maxdepth 1 -name 'qt-*-mingw64-*' | wc -l)" = "1 1"
check "the waiting run found it built" eval 'grep -q "built by another run" "$work"/[AB]/build/qt-windows.log'
check "both runs' Windows app steps had the complete Qt" \
  eval 'has_line "$work/steps-A" "^qt complete" && has_line "$work/steps-B" "^qt complete"'

# --- two runs in one checkout -------------------------------------------------
fresh
start A HANG=tests
first=$last
wait_for test -e "$work/in-tests" || fail "the first run's tests never started"
touch "$work/release"
start A2
second=$last
check "a second ./test in the same checkout waits for the first" \
  wait_for has_line "$work/A2.log" "Another ./test is running"
check "... and runs no step meanwhile" test ! -e "$work/steps-A2"
kill -TERM -- "-$first"
finish "$first"
finish "$second"
status=$?
check "... and succeeds once the first has ended (status $status)" test "$status" -eq 0
check "... having run every step" \
  test "$(grep -v '^qt complete' "$work/steps-A2" 2>/dev/null | tr '\n' ' ')" = "deps build tests tsan windows-core windows-app "

exit "$failed"
