# shellcheck shell=bash
# Installs the Debian packages given when any is missing (root or sudo);
# sourced by the Windows build scripts, which also run on their own.
#   ensure_packages STEP_FUNCTION PACKAGE...
ensure_packages() {
  local say="$1" p
  shift
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  # apt-get must not stop to ask questions; sudo would drop the variable from
  # the environment, so it is passed through env.
  local as_root=(env)
  if [[ $(id -u) -ne 0 ]]; then as_root=(sudo env); fi
  "$say" "installing ${missing[*]}"
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
