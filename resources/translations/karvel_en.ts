<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>Karvel</name>
    <message>
        <source>Please find the file &quot;KARVEL.INI&quot; and place it in the &quot;KARVEL.DLL&quot; directory.</source>
        <translation>Please find the file &quot;KARVEL.INI&quot; and place it in the &quot;KARVEL.DLL&quot; directory.</translation>
    </message>
    <message>
        <source>lig median pas vide </source>
        <translation>middle row not empty </translation>
    </message>
    <message>
        <source> ne peut detecter le 1er pied d&apos;appuie avec methode 1</source>
        <translation> cannot detect the first supporting foot with method 1</translation>
    </message>
    <message>
        <source>G</source>
        <comment>global image</comment>
        <translation>G</translation>
    </message>
    <message>
        <source>G</source>
        <comment>left foot</comment>
        <translation>L</translation>
    </message>
    <message>
        <source>D</source>
        <comment>right foot</comment>
        <translation>R</translation>
    </message>
    <message>
        <source>T1</source>
        <translation>T1</translation>
    </message>
    <message>
        <source>T2</source>
        <translation>T2</translation>
    </message>
    <message>
        <source>T3</source>
        <translation>T3</translation>
    </message>
    <message>
        <source>T4</source>
        <translation>T4</translation>
    </message>
    <message>
        <source>Paramètres d&apos;acquisition</source>
        <translation>Acquisition parameters</translation>
    </message>
    <message>
        <source>Type de marche</source>
        <translation>Walk type</translation>
    </message>
    <message>
        <source>Durée (s)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>Fréquence (Hz)</source>
        <translation>Frequency (Hz)</translation>
    </message>
    <message>
        <source>Nombre d&apos;images</source>
        <translation>Number of images</translation>
    </message>
    <message>
        <source>Enregistrement vidéo</source>
        <translation>Video recording</translation>
    </message>
    <message>
        <source>Faites descendre le patient de la plateforme</source>
        <translation>Ask the patient to step off the plate</translation>
    </message>
    <message>
        <source>Facteur de moyennage</source>
        <translation>Averaging factor</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Numéro d&apos;image :</source>
        <translation>Image number:</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Terminer</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>Attention...</source>
        <translation>Warning...</translation>
    </message>
    <message>
        <source>Erreur</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Paramètre hors limite</source>
        <translation>Parameter out of range</translation>
    </message>
    <message>
        <source>La fréquence doit être supérieure à zéro !</source>
        <translation>The frequency must be greater than zero!</translation>
    </message>
    <message>
        <source>La durée doit être supérieure à zéro !</source>
        <translation>The duration must be greater than zero!</translation>
    </message>
    <message>
        <source>img/s</source>
        <translation>img/s</translation>
    </message>
    <message>
        <source>Personnalisée</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Lente</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>Normale</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Rapide</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>La fréquence maximale est limitée à </source>
        <translation>The maximum frequency is limited to </translation>
    </message>
    <message>
        <source>La fréquence minimale est limitée à </source>
        <translation>The minimum frequency is limited to </translation>
    </message>
    <message>
        <source>L&apos;acquisition est-elle correcte ?</source>
        <translation>Is the acquisition correct?</translation>
    </message>
    <message>
        <source>Attente pied gauche</source>
        <translation>Waiting for the left foot</translation>
    </message>
    <message>
        <source>Attente pied droit</source>
        <translation>Waiting for the right foot</translation>
    </message>
    <message>
        <source>Plate-forme podo absente ou défectueuse !</source>
        <translation>Pressure plate missing or faulty!</translation>
    </message>
    <message>
        <source>Données illisibles reçues du tapis de marche : l&apos;acquisition est abandonnée.</source>
        <translation>Unreadable data received from the walkway: the acquisition is abandoned.</translation>
    </message>
    <message>
        <source>Acqui</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Arret</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>Longueur</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Surf.</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Pression</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>P.Max.</source>
        <translation>P.Max.</translation>
    </message>
    <message>
        <source>Temps</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Texte à gauche du point</source>
        <translation>Text left of the point</translation>
    </message>
    <message>
        <source>Texte à droite du point</source>
        <translation>Text right of the point</translation>
    </message>
    <message>
        <source>Mémoire</source>
        <translation>Memory</translation>
    </message>
    <message>
        <source>Mesures</source>
        <translation>Measures</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Gauche</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Droite</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Coord.</source>
        <translation>Coord.</translation>
    </message>
    <message>
        <source>Commentaire</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Résultats</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Effacer tout</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>&amp;Effacer</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Comparaison des données posturologiques</source>
        <translation>Comparison of posturography data</translation>
    </message>
    <message>
        <source>Fermés</source>
        <translation>Closed</translation>
    </message>
    <message>
        <source>Ouverts</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Romberg</source>
        <translation>Romberg</translation>
    </message>
    <message>
        <source>Surface env.</source>
        <translation>Envelope area</translation>
    </message>
    <message>
        <source>Surface rect.</source>
        <translation>Rectangle area</translation>
    </message>
    <message>
        <source>Surface RMS</source>
        <translation>RMS area</translation>
    </message>
    <message>
        <source>Long./Durée</source>
        <translation>Length/Time</translation>
    </message>
    <message>
        <source>Long./Surf. env.</source>
        <translation>Length/Env. area</translation>
    </message>
    <message>
        <source>X0</source>
        <translation>X0</translation>
    </message>
    <message>
        <source>Y0</source>
        <translation>Y0</translation>
    </message>
    <message>
        <source>X Moyen</source>
        <translation>Mean X</translation>
    </message>
    <message>
        <source>Y Moyen</source>
        <translation>Mean Y</translation>
    </message>
    <message>
        <source>Surface</source>
        <translation>Area</translation>
    </message>
    <message>
        <source>Long./Surface</source>
        <translation>Length/Area</translation>
    </message>
    <message>
        <source>Vit. Moy. Quad.</source>
        <translation>Mean sq. speed</translation>
    </message>
    <message>
        <source>Vit. Lat.</source>
        <translation>Lat. speed</translation>
    </message>
    <message>
        <source>Vit. Ant.</source>
        <translation>Ant. speed</translation>
    </message>
    <message>
        <source>Var. Lat.</source>
        <translation>Lat. dev.</translation>
    </message>
    <message>
        <source>Var. Ant.</source>
        <translation>Ant. dev.</translation>
    </message>
    <message>
        <source>Imprimer</source>
        <translation>Print</translation>
        <source>Positionnez le patient en appui bi-podal !</source>
        <translation>Have the patient stand on both feet!</translation>
    </message>
    <message>
        <source>Electro-Stabilogramme</source>
        <translation>Electro-stabilogram</translation>
    </message>
    <message>
        <source>Alarme sonore</source>
        <translation>Sound alarm</translation>
    </message>
    <message>
        <source>Alarme visuelle</source>
        <translation>Visual alarm</translation>
    </message>
    <message>
        <source>Echelle</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>&amp;Commencer</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;RAZ</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>DEVIATION ANTERO-POSTERO</source>
        <translation>ANTERO-POSTERIOR DEVIATION</translation>
    </message>
    <message>
        <source>DEVIATION LATERO-LATERALE</source>
        <translation>LATERAL DEVIATION</translation>
    </message>
    <message>
        <source>Centres de gravité</source>
        <translation>Centres of gravity</translation>
    </message>
    <message>
        <source>RAZ &amp;limites</source>
        <translation>Reset &amp;limits</translation>
    </message>
    <message>
        <source>Lignes</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>CG gauche/droite</source>
        <translation>Left/right CG</translation>
    </message>
    <message>
        <source>Erreur traitement data</source>
        <translation>Data processing error</translation>
    </message>
    <message>
        <source>Erreur Paramètres incorrects</source>
        <translation>Error: incorrect parameters</translation>
    </message>
    <message>
        <source>Erreur init plate POSTURO</source>
        <translation>Posturography plate initialisation error</translation>
    </message>
    <message>
        <source>Erreur init plate PODO</source>
        <translation>Pressure plate initialisation error</translation>
    </message>
    <message>
        <source>Erreur inattendue: </source>
        <translation>Unexpected error: </translation>
    </message>
    <message>
        <source>Erreur inattendue</source>
        <translation>Unexpected error</translation>
    </message>
    <message>
        <source>de %1 à %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>Moyennage</source>
        <translation>Averaging</translation>
    </message>
    <message>
        <source>Fréquence</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>Lg du pas</source>
        <translation>Step length</translation>
    </message>
    <message>
        <source>Lg de l'enjambé</source>
        <translation>Stride length</translation>
    </message>
    <message>
        <source>Pied gauche</source>
        <translation>Left foot</translation>
    </message>
    <message>
        <source>Pied droit</source>
        <translation>Right foot</translation>
    </message>
    <message>
        <source>Double Appui</source>
        <translation>Double support</translation>
    </message>
    <message>
        <source>Simple Appui</source>
        <translation>Single support</translation>
    </message>
</context>
</TS>
