#!/usr/bin/env bash
# Installs every Debian package that the build and the tests need.
#   install-deps.sh          the build (the main command's set)
#   install-deps.sh --test   also what the tests alone need (the test command)
#   install-deps.sh --docs   also what the plug-in documentation needs (vexo_docs)
# Safe to run again: apt-get update runs only when something is missing.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config lld
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # bounded fuzzing of the readers of outside bytes (clang with libFuzzer)
  clang libclang-rt-dev
  # unique identifiers (OSSP uuid with its C++ binding)
  libossp-uuid-dev
  # regular expressions (PCRE with its C++ wrapper pcrecpp)
  libpcre3-dev
  # bzip2 file compression
  libbz2-dev
  # gzip tar archives of the files attached to recordings
  libarchive-dev
  # zlib deflate, the baseline of the attached-files benchmark
  zlib1g-dev
  # XML DOM and XPath of the newer utility library (static archive linked)
  libpugixml-dev
  # addr2line resolves the call stacks of crash reports
  binutils
  # DOM parsing and serialisation of the configuration files
  libxerces-c-dev
  # JSON export of configuration-model trees
  nlohmann-json3-dev
  # generator and tree runtime (<xsd/cxx/...>) of the XML bindings
  xsdcxx
  libjsoncpp-dev libjsonrpccpp-dev  # JSON values and the JSON-RPC 2.0 server protocol of the remote objects
  libcpp-httplib-dev  # HTTP client of the JSON-RPC 2.0 client of remote objects
  libcli11-dev  # command-line parser (header only) under the tools' option tables
  curl  # the RPC server tests call it as a client
  iproute2  # "ip" builds the network namespace of the UDP transport tests
)

# The plug-in documentation: doxygen makes HTML of the converter's pages.
docs_packages=(doxygen)
# The end-to-end test of the plug-in documentation: doxygen's HTML and the
# description page shown in headless Chromium, the screenshots read with
# libpng, the pages' text in a font that is surely there.
test_packages=(doxygen chromium fonts-dejavu-core libpng-dev)

for a in "$@"; do
  case "$a" in
    --test) packages+=("${test_packages[@]}") ;;
    --docs) packages+=("${docs_packages[@]}") ;;
    *) echo "install-deps.sh: unknown option $a (--test, --docs)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
