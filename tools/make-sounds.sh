#!/usr/bin/env bash
# Regenerates resources/Sounds/*.wav with SoX: our own effects and music loop, synthesised from tones and
# noise. The files are committed; this script is only needed to change them. Needs `sox`.
# Every file is mono, 22050 Hz, 16-bit PCM; -R makes the noise the same on every run.
set -euo pipefail
cd "$(dirname "$0")/.."

out=resources/Sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

format=(-r 22050 -c 1 -b 16)

# synth NAME SECONDS SYNTH-AND-EFFECTS...: one raw part in the work folder.
part() {
  local name=$1 seconds=$2
  shift 2
  sox -R -n "${format[@]}" "$work/$name.wav" synth "$seconds" "$@"
}

# mix OUTPUT [PART@OFFSET]...: the parts laid over each other, each starting at its offset in seconds.
mix() {
  local output=$1
  shift
  local inputs=()
  for entry in "$@"; do
    inputs+=("|sox $work/${entry%@*}.wav -p pad ${entry#*@}")
  done
  sox -R -m "${inputs[@]}" "${format[@]}" "$work/$output.wav"
}

# finish PART NAME PEAK-DB [EFFECTS...]: normalise, apply the effects and write the resource.
finish() {
  local part=$1 name=$2 peak=$3
  shift 3
  sox -R "$work/$part.wav" "${format[@]}" "$out/$name.wav" "$@" norm "$peak"
}

# A plucked note with a soft attack: NAME NOTE SECONDS.
pluck() {
  part "$1" "$3" pluck "$2" fade q 0.003 "$3" "$(echo "$3 * 0.7" | bc -l)"
}

# Interface: a short woody click and a rising blip for dialogs.
part click 0.045 sine 2200-900 fade q 0.001 0.045 0.04
finish click ButtonClick -4
part dialog 0.16 sine 420-980 fade h 0.01 0.16 0.12 lowpass 3000
finish dialog DialogOpen -6

# Dice: a rattle of band-passed noise bursts at uneven intervals, each a little darker than the last.
for i in 1 2 3 4 5 6 7; do
  part "rattle$i" 0.03 whitenoise vol 0.6 bandpass "$((3400 - i * 240))" 3q fade q 0.0005 0.03 0.029
done
mix dice rattle1@0 rattle2@0.06 rattle3@0.11 rattle4@0.19 rattle5@0.26 rattle6@0.36 rattle7@0.44
finish dice DiceRoll -3

# Pawns: a hop, a pop out of the house, a bite that drops in pitch, a soft two-note safe chime.
part hop 0.08 sine 900-520 fade q 0.002 0.08 0.06
finish hop MovePawn -5
part pop 0.16 sine 300-1300 fade h 0.005 0.16 0.1
finish pop OpenPawn -4
part bite 0.3 square 640-140 lowpass 1800 fade q 0.003 0.3 0.2
finish bite BitePawn -6
pluck safe1 G5 0.4
pluck safe2 D6 0.32
mix safe safe1@0 safe2@0.08
finish safe SafePlace -5

# Rewards: rising arpeggios, brighter the bigger the moment.
pluck win1 E6 0.25
pluck win2 G#6 0.25
pluck win3 B6 0.25
pluck win4 E7 0.3
mix winbox win1@0 win2@0.06 win3@0.12 win4@0.18
finish winbox PawnAtWinBox -4
pluck rew1 C6 0.3
pluck rew2 E6 0.3
pluck rew3 G6 0.3
pluck rew4 C7 0.35
mix reward rew1@0 rew2@0.07 rew3@0.14 rew4@0.21
finish reward CollectReward -4
part fan1 0.2 triangle C5 triangle E5 remix - fade q 0.005 0.2 0.05
part fan2 0.2 triangle E5 triangle G5 remix - fade q 0.005 0.2 0.05
part fan3 0.36 triangle G5 triangle C6 triangle E6 remix - fade q 0.005 0.36 0.26
mix fanfare fan1@0 fan2@0.13 fan3@0.24
finish fanfare WinPlayer -3
pluck coin1 E7 0.15
pluck coin2 B7 0.2
mix coins coin1@0 coin2@0.07
finish coins CollectBet -6

# Signals: a low double buzz, a gentle ding for the turn, a clock tick, the start and plain beeps.
part buzz 0.11 square 440 lowpass 1200 fade q 0.005 0.11 0.02
mix warning buzz@0 buzz@0.17
finish warning Warning -6
part ding 0.35 sine A5 sine A6 remix - fade q 0.003 0.35 0.32
finish ding Turn -5
part tickTone 0.025 sine 2600 fade q 0.001 0.025 0.022
part tickNoise 0.015 whitenoise vol 0.5 highpass 3000 fade q 0.001 0.015 0.013
mix tick tickTone@0 tickNoise@0
finish tick ClockTick -8
part start 0.28 sine 1046.5 fade q 0.005 0.28 0.06
finish start GameStartBeep -5
part lets1 0.16 triangle G5 fade q 0.005 0.16 0.05
part lets2 0.3 triangle C6 triangle E6 remix - fade q 0.005 0.3 0.24
mix lets lets1@0 lets2@0.15
finish lets LetsPlay -4
part ping 0.45 sine 660 fade q 0.004 0.45 0.42
mix sonar ping@0 ping@0.15
finish sonar SearchingPlayer -8 echo 0.8 0.6 120 0.3 trim 0 0.6 fade q 0 0.6 0.05
part beep 0.15 sine 880 fade q 0.005 0.15 0.03
finish beep Beep -6

# Music: C, A minor, F, G, 2.5 s each; soft pads under a plucked arpeggio. Every bar fades in and out the
# same way, so the end meets the start without a seam.
chords=("C4 E4 G4" "A3 C4 E4" "F3 A3 C4" "G3 B3 D4")
arpeggios=("C5 G5 E5 G5 C6 G5 E5 G5" "A4 E5 C5 E5 A5 E5 C5 E5" "F4 C5 A4 C5 F5 C5 A4 C5" "G4 D5 B4 D5 G5 D5 B4 D5")
bars=()
for bar in 0 1 2 3; do
  read -r -a notes <<<"${chords[$bar]}"
  part "pad$bar" 2.5 sine "${notes[0]}" sine "${notes[1]}" triangle "${notes[2]}" remix - \
    lowpass 1500 fade h 0.4 2.5 0.5 vol 0.5
  steps=()
  step=0
  for note in ${arpeggios[$bar]}; do
    pluck "arp$bar-$step" "$note" 0.3
    steps+=("arp$bar-$step@$(echo "$step * 0.3125" | bc -l)")
    step=$((step + 1))
  done
  mix "arp$bar" "${steps[@]}"
  sox -R "$work/arp$bar.wav" "$work/arpSoft$bar.wav" vol 0.35
  # The pad is the longer part, so every bar lasts exactly 2.5 s.
  mix "bar$bar" "pad$bar@0" "arpSoft$bar@0"
  bars+=("$work/bar$bar.wav")
done
sox -R "${bars[@]}" "$work/music.wav"
finish music BackgroundMusic -6
